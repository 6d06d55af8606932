// The five pop-up screens on the real renderer (under Xvfb), each drawn over a run's frame with its
// state set directly, and the "Game Over" picture over a run's last frame. The captures are kept as
// artefacts for a person to look at; each must differ clearly from the frame without the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "engine/settings.h"
#include "game/images.h"
#include "game/popups.h"
#include "game/run_end.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800, kHeight = 600;

// The game's window at its default size, with the shared assets and the game's images of the
// built data tree. False when no display can be opened.
bool OpenGameDisplay() {
    if (!plat::Init() || !plat::ChangeDir(std::string(DIST_FILES_DIR) + "/" + GameFolder(GameWeek)))
        return false;
    plat::CloseDisplay();
    if (!plat::OpenDisplay(kWidth, kHeight, 0, 60)) return false;
    MyScrw = kWidth;
    MyScrh = kHeight;
    VScrw = 1280;
    VScrh = 960;
    plat::SetVirtualResolution(VScrw, VScrh);
    FirstRun = 1;  // no jingle
    LoadCommon();
    LoadGameImages();
    for (int c = 1; c <= 3; ++c) DrawMax[c] = 50000;
    return gfx != 0;
}

fs::path ArtefactFolder() {
    const char* dir = std::getenv("E2E_ARTIFACTS");
    fs::path folder = dir && *dir ? fs::path(dir) : fs::temp_directory_path() / "drubble-pictures";
    fs::create_directories(folder);
    return folder;
}

iture Piece(int x, int y, int kind) { return iture{.x = x, .y = y, .n = kind}; }

// A room of the dungeon around the player, with a chest, a bookcase, a workbench and two
// monsters, the camera centred on the player.
void BuildRoom() {
    ResetRun();
    for (int x = 200; x <= 230; ++x)
        for (int y = 200; y <= 225; ++y) {
            const bool wall = x == 200 || x == 230 || y == 200 || y == 225;
            map[CellIndex(x, y)] = wall ? 0 : ((x * 7 + y * 3) % 5 == 0 ? 10 : 7);
            tile[CellIndex(x, y)] = wall ? 1 : 0;
        }
    lr = 110;
    lg = 80;
    lb = 150;
    px = 215;
    py = 212;
    const iture pieces[] = {Piece(211, 209, 1),  Piece(218, 207, 10), Piece(219, 207, 11),
                            Piece(220, 207, 12), Piece(209, 215, 17), Piece(210, 215, 18),
                            Piece(211, 215, 19), Piece(209, 216, 20), Piece(210, 216, 21),
                            Piece(211, 216, 22)};
    for (const iture& f : pieces) {
        furniture.push_back(f);
        tile[CellIndex(f.x, f.y)] = 1;
    }
    for (const auto& [x, y, n] : {std::tuple{221, 213, 5}, {213, 218, 170}}) {
        die m;
        m.x = x;
        m.y = y;
        m.n = n;
        m.hp = 12;
        m.stp = 6;
        baddies.push_back(m);
    }
    const float cell = 64 * zoom;
    // The player off to the lower left, where the screens leave it in sight.
    scrx = aimx = px * cell - 220;
    scry = aimy = py * cell - 640;
    psx = static_cast<int>(px * cell - scrx);
    psy = static_cast<int>(py * cell - scry);
    plevel = 3;
    pexp = 12;
    phealth = 17;
    bghue = 150;
}

// The run's frame without its rules: background, map, furniture, monsters, the player, the
// minimap and the bar with weapons, texts and cards. The background is drawn from the same hue
// and gradient every time, so two frames differ only by what is drawn over them.
void DrawRunFrame() {
    std::fill(std::begin(DrawCount), std::end(DrawCount), 0);
    const float hue = bghue, r = GradR, g = GradG, b = GradB;
    BackgroundStep();
    bghue = hue;
    GradR = r;
    GradG = g;
    GradB = b;
    MapStep();
    DrawFurniture();
    DrawMonsters();
    DrawPlayer();
    ResetDraw();
    Minimap();
    HudBar();
    WeaponBar();
    HudLabels();
    LevelText();
    HealthText();
    CardBar();
}

double ShareDiffering(const plat::Pixmap& a, const plat::Pixmap& b) {
    long differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) differing += (a.ReadPixel(x, y) != b.ReadPixel(x, y));
    return static_cast<double>(differing) / (static_cast<double>(a.Width()) * a.Height());
}

// A weapon record by slot and parts.
pon MakeWeapon(int pos, int element, int style, int addOn, int elementb = 0) {
    return pon{.pos = pos, .element = element, .elementb = elementb, .style = style, .x = addOn};
}

class PopupPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OpenGameDisplay()) GTEST_SKIP() << "no display available";
        ResetRunGlobals();
        SetDefaultKeys();
        BuildRoom();
        weapons = {MakeWeapon(1, 1, 1, 0), MakeWeapon(2, 3, 2, 0)};
        mx = my = 0;
    }

    // Draws the frame without and with the open screen, keeps the second as an artefact and
    // answers the share of pixels the screen changed.
    double Capture(const std::string& name) {
        const int state = Card[6];
        DrawRunFrame();
        const plat::Pixmap without = plat::GrabPixmap(0, 0, kWidth, kHeight);
        DrawRunFrame();
        PopupScreens();
        const plat::Pixmap with = plat::GrabPixmap(0, 0, kWidth, kHeight);
        plat::Flip(false);
        EXPECT_EQ(Card[6], state) << "no button is down: the screen stays open";
        const fs::path folder = ArtefactFolder();
        EXPECT_TRUE(plat::SavePixmapPNG(without, (folder / "popup_frame_only.png").string(), 6));
        EXPECT_TRUE(plat::SavePixmapPNG(with, (folder / ("popup_" + name + ".png")).string(), 6));
        return ShareDiffering(without, with);
    }
};

TEST_F(PopupPictures, Workbench) {
    plevel = 10;
    weapons = {MakeWeapon(1, 1, 1, 0), MakeWeapon(2, 2, 2, 1), MakeWeapon(3, 3, 4, 0), MakeWeapon(4, 0, 0, 0),
               MakeWeapon(5, 3, 5, 2, 4)};
    Card[1] = 8;
    Card[2] = 25;
    Card[4] = 49;
    Card[5] = 30;
    Card[6] = 1;
    PutTo = 3;
    mx = 640 - 640 + 150 + 65;  // over the primary's replace box
    my = 480 + 240;
    EXPECT_GT(Capture("workbench"), 0.4);
}

TEST_F(PopupPictures, Cabinet) {
    weapons = {MakeWeapon(1, 1, 1, 0), MakeWeapon(2, 2, 3, 1), MakeWeapon(3, 4, 6, 3), MakeWeapon(4, 0, 0, 0)};
    for (int s = 11; s <= 18; ++s) weapons.push_back(MakeWeapon(s, (s % 4) + 1, (s % 7) + 1, s % 4));
    CabinetA = 2;
    Card[6] = 2;
    mx = 640 + 90;
    my = 480 - 200 + 50 * 3 + 15;
    EXPECT_GT(Capture("cabinet"), 0.2);
}

TEST_F(PopupPictures, Book) {
    bookexp = 10;
    Card[6] = 3;
    EXPECT_GT(Capture("book"), 0.08);
}

TEST_F(PopupPictures, LevelUpNotice) {
    plevel = 4;
    Card[6] = 4;
    EXPECT_GT(Capture("level_up"), 0.08);
}

TEST_F(PopupPictures, FoundCard) {
    Card[1] = 8;
    Card[3] = 50;
    Card[6] = 28;
    mx = 640 - 221 + 72 + 20;  // over the second slot
    my = 480 + 110;
    EXPECT_GT(Capture("found_card"), 0.08);
}

// The run ended in slow-system mode on a shown frame with the book open: the picture under
// "Game Over" is that frame, world, bar and book, although the frame routine has a skipped frame due.
TEST_F(PopupPictures, GameOverOverTheLastFrame) {
    bookexp = 10;
    Card[6] = 3;
    DrawRunFrame();
    PopupScreens();  // the last frame as the player saw it
    const plat::Pixmap last = plat::GrabPixmap(0, 0, kWidth, kHeight);
    const int slow = Options[7], skip = SkipDraw;
    Options[7] = 1;
    SkipDraw = 1;
    DrawGameOverPicture();
    const plat::Pixmap over = plat::GrabPixmap(0, 0, kWidth, kHeight);
    plat::Flip(false);
    Options[7] = slow;
    SkipDraw = skip;
    EXPECT_TRUE(plat::SavePixmapPNG(over, (ArtefactFolder() / "game_over.png").string(), 6));
    // Only the title and its outline are new: most of the last frame shows through.
    const double changed = ShareDiffering(last, over);
    EXPECT_GT(changed, 0.002);
    EXPECT_LT(changed, 0.25);
}

}  // namespace

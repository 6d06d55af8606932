// The five pop-up screens on the real renderer (under Xvfb), each drawn over a run's frame with its
// state set directly. The captures are kept as artefacts for a person to look at; each must
// differ clearly from the frame without the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "game/images.h"
#include "game/popups.h"
#include "game/run_state.h"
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

// A stand-in for the world part of a run's frame: a room of floor inside walls, a few pieces of
// furniture and the player, drawn at the run's zoom.
void DrawRunFrame() {
    std::fill(std::begin(DrawCount), std::end(DrawCount), 0);
    plat::SetClsColor(18, 24, 40);
    plat::Cls();
    ResetDraw();
    SetSize(zoom);
    const int cell = static_cast<int>(64 * zoom);
    for (int x = 0; x <= VScrw / cell; ++x) {
        for (int y = 0; y <= VScrh / cell; ++y) {
            const bool wall = x < 2 || y < 2 || x > VScrw / cell - 2 || y > VScrh / cell - 3;
            if (wall) {
                SetCol(110, 80, 150);
                drawimg(bga, x * cell, y * cell, (7 * x + y) % 64, 1);
            } else {
                ColorHSL(0, 100, (x + y) % 3 == 0 ? 100 : 70);
                drawimg(bgb, x * cell, y * cell, (7 * x + y) % 64, 1);
            }
        }
    }
    SetSize(2 * zoom);
    SetCol(255, 255, 255, 1);
    const int pieces[][3] = {{4, 4, 1}, {8, 3, 10}, {9, 3, 11}, {10, 3, 12}, {20, 5, 17}, {21, 5, 18}};
    for (const auto& p : pieces) drawimg(fgfx, p[0] * cell, p[1] * cell, p[2], 1);
    SetSize(zoom);
    drawimg(gfx, 13 * cell, 10 * cell, 0, 2);
    drawimg(gfx, 13 * cell + 16, 10 * cell, 1, 2);
    ResetDraw();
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
        for (int& c : Card) c = 0;
        weapons.clear();
        furniture.clear();
        mlatch = wblatch = firelatch = 0;
        PutTo = CabinetA = CabinetB = 0;
        plevel = 1;
        mx = my = 0;
        furnPutBack = nullptr;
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

}  // namespace

// The screens' text on the real renderer, at every window size the game offers: the title (Hiscore
// and About tabs), the F12 overlay, the settings panel, the pause menu and the thank-you screen. The renderer reports
// the box that each text's glyphs cover; no two lines of a screen may overlap, and each line stays
// inside its panel and the screen. Every checked frame is kept as a PNG for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "engine/input.h"
#include "engine/program.h"
#include "engine/screens.h"
#include "engine/settings.h"
#include "game/images.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"
#include "platform/sdl/frame_probe.h"
#include "tests/platform/scratch_folder.h"

namespace {

using plat::sdl::TextInk;

struct WindowSize {
    int w, h;
};

// Every shape and font class the game offers: 4:3 below and above 900 pixels (the panel and the
// fonts change there), 16:9 and 16:10.
const WindowSize kSizes[] = {{640, 480},  {800, 600},  {1024, 768}, {1280, 960},
                             {1280, 720}, {1600, 900}, {1280, 800}, {1440, 900}};

std::string ArtifactDir() {
    const char* dir = std::getenv("E2E_ARTIFACTS");
    std::string path = dir && *dir ? dir : "/tmp/drubble-e2e-artifacts";
    std::filesystem::create_directories(path);
    return path;
}

std::string Describe(const TextInk& t) {
    std::ostringstream s;
    s << "\"" << t.text << "\" [" << t.x0 << "," << t.y0 << " – " << t.x1 << "," << t.y1 << "]";
    return s.str();
}

// The gap two lines need: one screen pixel, or one unit where a unit is more than a pixel.
float g_minGap = 1;

// Apart by the gap on some axis: glyphs of two lines never share or touch a pixel.
bool Apart(const TextInk& a, const TextInk& b) {
    const float gap = g_minGap - 1e-3f;
    return a.x1 + gap <= b.x0 || b.x1 + gap <= a.x0 || a.y1 + gap <= b.y0 || b.y1 + gap <= a.y0;
}

void ExpectNoOverlap(const std::vector<TextInk>& lines, const std::string& where) {
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j)
            EXPECT_TRUE(Apart(lines[i], lines[j]))
                << where << ": " << Describe(lines[i]) << " overlaps " << Describe(lines[j]);
}

void ExpectInside(const std::vector<TextInk>& lines, float x0, float y0, float x1, float y1,
                  const std::string& where) {
    for (const TextInk& t : lines)
        EXPECT_TRUE(t.x0 >= x0 && t.y0 >= y0 && t.x1 <= x1 && t.y1 <= y1)
            << where << ": " << Describe(t) << " leaves [" << x0 << "," << y0 << " – " << x1 << ","
            << y1 << "]";
}

std::vector<TextInk> Pick(const std::vector<TextInk>& inks, const std::function<bool(const std::string&)>& keep) {
    std::vector<TextInk> out;
    for (const TextInk& t : inks)
        if (keep(t.text)) out.push_back(t);
    return out;
}

bool IsOverlayLine(const std::string& text) {
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return true;
    for (const char* head : {"Collection : ", "Used Memory : ", "Drawn Images : ", "Drawn Glow : ",
                             "Drawn Particles : ", "Hit F12 to remove this"})
        if (text.rfind(head, 0) == 0) return true;
    return false;
}

bool IsCredit(const std::string& text) {
    for (int n = 1; n < credits; ++n)
        if (!Credit[n].empty() && Credit[n] == text) return true;
    return false;
}

bool IsLeftSideLine(const std::string& text) {
    for (const char* line : {"Hit [Tab] for settings", "Redefine Controls", "Audio Options",
                             "and Hi-Def gaming!", "Use Mouse to Aim"})
        if (text == line) return true;
    return text.rfind("Press Start (", 0) == 0 || text.find(" to move") != std::string::npos ||
           text.find(" to Fire") != std::string::npos ||
           text.find(" to Switch Weapon") != std::string::npos ||
           text.find(" to Use") != std::string::npos || text.find(" to Run") != std::string::npos;
}

void Send(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
    SDL_PushEvent(&e);
}

// A press and release together: enough for what counts presses (F12, Tab, Esc).
void Tap(SDL_Scancode code) {
    Send(code, true);
    Send(code, false);
}

class ScreenText : public ::testing::TestWithParam<WindowSize> {
protected:
    static void SetUpTestSuite() {
        // Tab saves the settings beside the data: a copy of the built data folder keeps them out of
        // the folder that the game is played from and that other tests copy.
        const std::filesystem::path files = scratch::Path("Files");
        std::error_code error;
        std::filesystem::copy(DIST_FILES_DIR, files, std::filesystem::copy_options::recursive, error);
        ok_ = !error && plat::Init() && plat::ChangeDir((files / GameFolder(GameWeek)).string());
        SetDefaultKeys();
        SetDefaultOptions();
        SetCredits();
        GameName = MakeGameName(GameWeek);  // the pause screen scatters it
        AvailablePlayers = 1;               // the settings panel shows one player's bindings
        AuxDrivers = {"MIXR dummy", "OpenAL"};  // the driver chooser shows the first
        Options[14] = 0;
        DrawMax[1] = DrawMax[2] = DrawMax[3] = 50000;
    }
    static void TearDownTestSuite() { plat::sdl::SetFrameProbe({}); }

    void SetUp() override {
        if (!ok_) GTEST_SKIP() << "no display or no game data";
        const WindowSize size = GetParam();
        plat::CloseDisplay();
        if (!plat::OpenDisplay(size.w, size.h, 0, 60)) GTEST_SKIP() << "no display";
        MyScrw = size.w;
        MyScrh = size.h;
        Options[5] = size.w;
        Options[6] = size.h;
        VScrw = 1280;
        VScrh = 960;
        if (size.w * 9 / 16 == size.h) VScrw = 1600, VScrh = 900;
        if (size.w * 10 / 16 == size.h) VScrw = 1440, VScrh = 900;
        plat::SetVirtualResolution(VScrw, VScrh);
        FirstRun = 1;  // no first-load screen and no jingle
        g_minGap = std::max(1.0f, static_cast<float>(VScrw) / static_cast<float>(size.w));
        LoadCommon();
        gamelogo = plat::LoadImage("logo.png", plat::kMasked | plat::kFiltered);
        name_ = std::to_string(size.w) + "x" + std::to_string(size.h);
    }

    void TearDown() override { plat::sdl::SetFrameProbe({}); }

    // Keeps the picture of the frame being shown.
    void Keep(const std::string& what) {
        const std::string path = ArtifactDir() + "/screen_text-" + name_ + "-" + what + ".png";
        EXPECT_TRUE(plat::SavePixmapPNG(plat::GrabPixmap(0, 0, MyScrw, MyScrh), path, 6)) << path;
    }

    void CheckTitle(const std::vector<TextInk>& inks, bool about) {
        const std::string where = name_ + (about ? " About tab" : " title");
        const int panelw = MyScrw < 900 ? 415 : 335;
        const int panelx = VScrw - (panelw + 5);
        const auto title = Pick(inks, [](const std::string& t) { return !IsOverlayLine(t); });
        const auto left = Pick(inks, IsLeftSideLine);
        EXPECT_GE(left.size(), 10u) << where;
        ExpectInside(left, 0, 0, static_cast<float>(panelx), static_cast<float>(VScrh), where);
        const auto tabs = Pick(inks, [](const std::string& t) { return t == "1.Hiscore" || t == "3.About"; });
        EXPECT_EQ(tabs.size(), 2u) << where;
        ExpectInside(tabs, static_cast<float>(panelx), 5, static_cast<float>(panelx + panelw), 40, where);
        const auto panel = Pick(inks, [](const std::string& t) {
            return IsCredit(t) || t == "About" || t == "Hiscores";
        });
        ExpectInside(panel, static_cast<float>(panelx), 40, static_cast<float>(panelx + panelw),
                     static_cast<float>(VScrh - 5), where);
        if (about) {
            int expected = 1;  // the heading
            for (int n = 1; n < credits; ++n) expected += Credit[n].empty() ? 0 : 1;
            EXPECT_EQ(static_cast<int>(panel.size()), expected) << where;
        }
        std::vector<TextInk> checked = left;
        checked.insert(checked.end(), tabs.begin(), tabs.end());
        checked.insert(checked.end(), panel.begin(), panel.end());
        EXPECT_EQ(checked.size(), title.size()) << where << ": a title line is not checked";
        ExpectNoOverlap(checked, where);
        const auto overlay = Pick(inks, IsOverlayLine);
        EXPECT_EQ(overlay.size(), about ? 7u : 0u) << where;
        ExpectInside(overlay, 0, 0, static_cast<float>(VScrw), static_cast<float>(VScrh), where + " overlay");
        ExpectNoOverlap(overlay, where + " overlay");
    }

    // The open panel is drawn last: every text from its "Graphics" heading on is the panel's own
    // (the About tab's credits have a "Graphics" line too).
    void CheckPanel(const std::vector<TextInk>& inks) {
        const std::string where = name_ + " settings panel";
        size_t first = inks.size();
        for (size_t i = 0; i < inks.size(); ++i)
            if (inks[i].text == "Graphics") first = i;
        ASSERT_LT(first, inks.size()) << where << ": no panel drawn";
        const std::vector<TextInk> panel(inks.begin() + static_cast<std::ptrdiff_t>(first), inks.end());
        for (const char* line : {"Apply", "Shoot", "Use", "Switch", "Run", "Audio Driver",
                                 "Changes require a Restart"})
            EXPECT_EQ(Pick(panel, [&](const std::string& t) { return t == line; }).size(), 1u)
                << where << ": \"" << line << "\"";
        EXPECT_EQ(Pick(panel, [](const std::string& t) { return t.rfind("Master Volume : ", 0) == 0; }).size(), 1u)
            << where;
        // The panel rests 20 units below the top and its edge line lies 298 units below that.
        ExpectInside(panel, 0, 20, static_cast<float>(VScrw), 20 + 298, where);
        ExpectNoOverlap(panel, where);
    }

    static bool ok_;
    std::string name_;
};

bool ScreenText::ok_ = false;

TEST_P(ScreenText, LinesKeepApartAndInsideTheirPanels) {
    // The title: the Hiscore tab once the slide is done, then the About tab with the F12 overlay.
    int frame = 0;
    bool sawTitle = false, sawAbout = false, sawPanel = false, sawPause = false, sawThanks = false;
    DebugMode = 0;
    plat::sdl::SetFrameProbe([&](const std::vector<TextInk>& inks) {
        ++frame;
        if (frame == 40) {
            CheckTitle(inks, false);
            Keep("title");
            sawTitle = true;
            // The tab is chosen by a held key, read once a frame: hold it over a few frames, as a
            // player does, so a slow frame on a busy machine cannot let the press go unseen.
            Send(SDL_SCANCODE_3, true);
            Tap(SDL_SCANCODE_F12);
        } else if (frame == 44) {
            Send(SDL_SCANCODE_3, false);
        } else if (frame == 50) {
            CheckTitle(inks, true);
            Keep("about");
            sawAbout = true;
            Tap(SDL_SCANCODE_F12);
            Tap(SDL_SCANCODE_TAB);
        } else if (frame == 70) {  // the panel slides in over ten frames
            CheckPanel(inks);
            Keep("panel");
            sawPanel = true;
            Tap(SDL_SCANCODE_TAB);
        } else if (frame == 90) {
            Tap(SDL_SCANCODE_ESCAPE);
        }
    });
    TitleScreen();
    ASSERT_TRUE(sawTitle && sawAbout && sawPanel);

    // The pause menu, over the grabbed title.
    frame = 0;
    plat::sdl::SetFrameProbe([&](const std::vector<TextInk>& inks) {
        if (++frame != 10) return;
        const auto menu = Pick(inks, [](const std::string& t) { return t == "Continue" || t == "Quit"; });
        EXPECT_EQ(menu.size(), 2u);
        const float x = VScrw * 0.1f, y = static_cast<float>(static_cast<int>(VScrh * 0.375f));
        ExpectInside(menu, x, y, x + VScrw / 6, y + VScrh / 4, name_ + " pause menu");
        ExpectNoOverlap(menu, name_ + " pause menu");
        Keep("pause");
        sawPause = true;
        Tap(SDL_SCANCODE_ESCAPE);
    });
    EXPECT_EQ(PauseMe(), 1);
    ASSERT_TRUE(sawPause);

    // The thank-you screen.
    plat::sdl::SetFrameProbe([&](const std::vector<TextInk>& inks) {
        EXPECT_EQ(inks.size(), 9u);
        ExpectInside(inks, 0, 0, static_cast<float>(VScrw), static_cast<float>(VScrh), name_ + " thank-you");
        ExpectNoOverlap(inks, name_ + " thank-you");
        Keep("thanks");
        sawThanks = true;
    });
    DrawThankYou();
    EXPECT_TRUE(sawThanks);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenText, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace

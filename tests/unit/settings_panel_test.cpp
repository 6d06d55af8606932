// The settings panel on the test backend, frame by frame: the slide, binding cells, sliders, the
// mode button, the audio driver chooser, joystick toggles and Apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/frame.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/program.h"
#include "engine/screens.h"
#include "engine/selftest.h"
#include "engine/settings.h"
#include "engine/settings_panel.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"
#include "platform/testing/test_backend.h"
#include "tests/unit/engine_fixture.h"
#include "tests/unit/test_files.h"

namespace {

namespace pt = plat::test;

// Where the panel's widgets lie once it rests (optin 20), in virtual units of a 1280-wide screen.
constexpr int kShootX = 429, kShootY = 54;  // the middle of player 1's Shoot cell
constexpr int kModeX = 100, kModeY = 120;   // inside the display-mode button's area
constexpr int kApplyX = 30, kApplyY = 285;  // on "Apply" (fake font: 8 × 16 a character)
constexpr int kSliderX = 1000;              // the audio column's left edge
constexpr int kMasterY = 95;                // inside the master slider's bar

// The display offers `count` modes, mode i being (w0 + i * dw) x (h0 + i * dh).
void OfferModes(int count, int w0, int dw, int h0, int dh) {
    MostResses = count;
    for (int i = 1; i <= count; ++i) {
        ResolutionW[i] = w0 + dw * i;
        ResolutionH[i] = h0 + dh * i;
    }
}

class PanelTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetDefaultOptions();
        SetDefaultKeys();
        AvailablePlayers = 1;
        AuxDrivers = {"MIXR alsa", "MIXR dummy", "OpenAL"};
        Font[2] = pt::FakeFont(8, 16);
        CommonIcons = plat::CreateImage(16, 16, 64, 0);
        CommonIconsF = plat::CreateImage(16, 16, 64, 0);
        DrawMax[1] = DrawMax[2] = 50000;
    }

    static void Hover(int x, int y) {
        mx = x;
        my = y;
    }
    // Tab pressed: the panel slides in over ten frames.
    static void Open() {
        OptionScreen = 1;
        for (int i = 0; i < 10; ++i) Option();
        ASSERT_EQ(optin, 20);
    }
    // One frame of the panel with a fresh click of mouse button 1.
    static void Click() {
        pt::SetMouseButton(1, true);
        Option();
        pt::SetMouseButton(1, false);
    }
    static bool TextDrawn(const std::string& text) {
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && d.text == text) return true;
        return false;
    }
};

TEST_F(PanelTest, SlidesInOverTenFramesToTwentyAndOutAgain) {
    OptionScreen = 1;
    std::vector<int> in;
    for (int i = 0; i < 12; ++i) {
        Option();
        in.push_back(optin);
    }
    EXPECT_EQ(in, (std::vector<int>{-268, -236, -204, -172, -140, -108, -76, -44, -12, 20, 20, 20}));
    OptionScreen = 0;
    std::vector<int> out;
    for (int i = 0; i < 11; ++i) {
        pt::ClearDrawCalls();
        Option();
        out.push_back(optin);
    }
    EXPECT_EQ(out, (std::vector<int>{-12, -44, -76, -108, -140, -172, -204, -236, -268, -300, -300}));
    EXPECT_TRUE(pt::DrawCalls().empty()) << "a hidden panel draws nothing";
}

// A cell binds only once the panel rests: while it slides in, the key held over it changes nothing.
TEST_F(PanelTest, AKeyBindsOnlyOnceThePanelRests) {
    OptionScreen = 1;
    pt::PressKey('F');
    for (int frame = 1; frame <= 10; ++frame) {
        // The cell moves with the panel: the mouse follows it, as a player's would.
        Hover(kShootX, kShootY - 20 + (optin + 32));
        Option();
        EXPECT_EQ(KeyV[ActFire], frame < 10 ? vk::E : 'F') << "frame " << frame;
    }
    pt::ClearDrawCalls();
    Option();
    EXPECT_TRUE(TextDrawn("F"));
}

TEST_F(PanelTest, KeysThatNeverBind) {
    struct Case {
        const char* name;
        std::vector<int> held;
        int want;
    };
    const Case cases[] = {
        {"Backspace unbinds", {vk::Backspace}, 0},
        {"F11 held", {vk::F11, 'G'}, vk::E},
        {"F12 held", {vk::F12, 'G'}, vk::E},
        {"nothing held", {}, vk::E},
        {"another key binds", {'G'}, 'G'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Open();
        Hover(kShootX, kShootY);
        for (int k : c.held) pt::PressKey(k);
        Option();
        EXPECT_EQ(KeyV[ActFire], c.want);
        pt::ReleaseAll();
        pt::ClearDrawCalls();
        Option();
        if (c.want == 0) {
            EXPECT_TRUE(TextDrawn("?!"));
        }
    }
}

// The frame routine toggles the panel on Tab before it runs the panel: the panel is already sliding
// out when the cell would read the key.
TEST_F(PanelTest, TabClosesThePanelInsteadOfBinding) {
    enginetest::TempFolder folder;
    folder.MakeDataTree();
    ASSERT_TRUE(plat::ChangeDir(folder.Game().string()));
    Open();
    pt::SetMouse(kShootX, kShootY);
    fps(60, 0, 0);  // latches the mouse
    pt::PressKey(vk::Tab);
    fps(60, 0, 0);
    EXPECT_EQ(OptionScreen, 0);
    EXPECT_LT(optin, 0);
    EXPECT_EQ(KeyV[ActFire], vk::E);
}

// Each cell of player 1's block binds the action its place and label stand for.
TEST_F(PanelTest, EachBindingCellBindsItsOwnAction) {
    struct Case {
        const char* action;
        int x, y;  // the cell's top-left corner
        int entry;
    };
    const Case cases[] = {
        {"up", 300, 30, ActUp},       {"left", 250, 80, ActLeft},     {"right", 350, 80, ActRight},
        {"down", 300, 80, ActDown},   {"shoot", 405, 30, ActFire},    {"use", 405, 80, ActUse},
        {"switch", 405, 130, ActSwitch}, {"run", 405, 180, ActRun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        Open();
        Hover(c.x + 24, c.y + 24);
        pt::PressKey('G');
        Option();
        const std::vector<int> bound(KeyV, KeyV + 101);
        SetDefaultKeys();
        std::vector<int> want(KeyV, KeyV + 101);
        want[c.entry] = 'G';
        EXPECT_EQ(bound, want);
    }
}

// The cell's icon tells a key from a joystick axis, hat direction or button.
TEST_F(PanelTest, ACellShowsTheKindOfInputItIsBoundTo) {
    struct Case {
        int code;
        int frame;  // -1: nothing drawn
    };
    const Case cases[] = {{0, 3}, {'A', 3}, {vk::LShift, 3}, {300, 9}, {311, 9}, {320, 8},
                          {328, 8}, {330, 10}, {349, 10}, {5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        KeyV[ActFire] = c.code;
        Open();
        Hover(640, 700);
        pt::ClearDrawCalls();
        Option();
        std::vector<int> frames;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Image && d.handle == CommonIcons && d.x == 429 && d.y == 54)
                frames.push_back(d.frame);
        EXPECT_EQ(frames, c.frame < 0 ? std::vector<int>{} : std::vector<int>{c.frame});
    }
}

TEST_F(PanelTest, ACellGlowsWhileItsInputIsHeld) {
    auto shootGlow = [] {
        float alpha = -1;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Image && d.handle == CommonIconsF && d.x == 429 && d.y == 54)
                alpha = d.alpha;
        return alpha;
    };
    Open();
    Hover(640, 700);
    pt::ClearDrawCalls();
    Option();
    EXPECT_EQ(shootGlow(), 0.0f);
    pt::PressKey(vk::E);
    pt::ClearDrawCalls();
    Option();
    EXPECT_GT(shootGlow(), 0.5f);
    EXPECT_EQ(KeyV[ActFire], vk::E) << "away from the cell the key only lights it";
}

// The window / full-screen toggle and the frame-skip toggle (the only way to leave slow-system
// mode): one click flips the setting and its caption; a button held down is one click.
TEST_F(PanelTest, TogglesFlipTheirSettingOncePerClick) {
    struct Case {
        int entry;
        int x, y;
        const char* off;
        const char* on;
    };
    const Case cases[] = {{1, 30, 66, "Windowed", "Fullscreen"}, {7, 30, 180, "Draw all Frames", "Frameskip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        SetUp();
        Open();
        Hover(c.x, c.y);
        pt::ClearDrawCalls();
        Option();
        EXPECT_TRUE(TextDrawn(c.off));
        pt::SetMouseButton(1, true);
        for (int i = 0; i < 4; ++i) Option();
        pt::SetMouseButton(1, false);
        EXPECT_EQ(Options[c.entry], 1);
        pt::ClearDrawCalls();
        Option();
        EXPECT_TRUE(TextDrawn(c.on));
        Click();
        EXPECT_EQ(Options[c.entry], 0);
        const int other = c.entry == 1 ? 7 : 1;
        EXPECT_EQ(Options[other], 0);
    }
}

TEST_F(PanelTest, QualityCaptionFollowsTheModeHeight) {
    struct Case {
        int height;
        const char* caption;
    };
    const Case cases[] = {{600, "Small (Bit blurry)"},    {899, "Small (Bit blurry)"},
                          {900, "Native (Crisp, Clear)"}, {960, "Native (Crisp, Clear)"},
                          {961, "Bigger! (High-Definition!)"}, {1080, "Bigger! (High-Definition!)"}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Options[6] = c.height;
        pt::ClearDrawCalls();
        Option();
        int captions = 0;
        for (const char* any : {"Small (Bit blurry)", "Native (Crisp, Clear)", "Bigger! (High-Definition!)"})
            captions += TextDrawn(any) ? 1 : 0;
        EXPECT_TRUE(TextDrawn(c.caption));
        EXPECT_EQ(captions, 1);
    }
}

// A run that has used up its sprite budget must not take the panel's icons with it.
TEST_F(PanelTest, IconsShowWhateverTheScreenBelowHasUsedOfItsBudget) {
    DrawMax[1] = DrawMax[2] = 100;
    Open();
    DrawCount[1] = DrawCount[2] = 100;
    pt::ClearDrawCalls();
    Option();
    int icons = 0, glows = 0;
    for (const auto& d : pt::DrawCalls()) {
        if (d.kind == pt::DrawKind::Image && d.handle == CommonIcons) ++icons;
        if (d.kind == pt::DrawKind::Image && d.handle == CommonIconsF) ++glows;
    }
    EXPECT_GT(icons, 10);
    EXPECT_GE(glows, 8);  // one behind each binding cell
}

TEST_F(PanelTest, SlidersSnapNearTheEndsAndFileValuesSnapWhenFirstDrawn) {
    struct Case {
        int dragTo, stored;
    };
    const Case cases[] = {{3, 0}, {5, 0}, {6, 6}, {50, 50}, {94, 94}, {95, 100}, {97, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragTo);
        SetUp();
        Open();
        pt::SetMouseButton(1, true);
        Hover(kSliderX + c.dragTo - 2, kMasterY);
        Option();
        EXPECT_EQ(Options[11], c.stored);
    }

    // Out-of-range volumes from the file: that frame still shows them, then they are snapped.
    SetUp();
    Options[11] = 250;
    Options[12] = 3;
    OptionScreen = 1;
    Option();
    EXPECT_TRUE(TextDrawn("Master Volume : 250"));
    EXPECT_TRUE(TextDrawn("Sounds : 3"));
    EXPECT_EQ(Options[11], 100);
    EXPECT_EQ(Options[12], 0);

    // Each bar sets its own volume, and follows the mouse while the button stays down.
    struct Bar {
        int y, entry;
    };
    for (const Bar& bar : {Bar{kMasterY, 11}, Bar{kMasterY + 50, 12}, Bar{kMasterY + 100, 13}}) {
        SCOPED_TRACE(bar.entry);
        SetUp();
        Open();
        pt::SetMouseButton(1, true);
        Hover(kSliderX + 30 - 2, bar.y);
        Option();
        Hover(kSliderX + 60 - 2, bar.y);
        Option();
        pt::SetMouseButton(1, false);
        for (int entry : {11, 12, 13}) EXPECT_EQ(Options[entry], entry == bar.entry ? 60 : 50);
    }
}

TEST_F(PanelTest, ModeButtonWrapsAtBothEndsAndOnlyFreshArrowPressesCount) {
    OfferModes(20, 640, 32, 480, 24);
    Options[4] = 20;
    // Pressed while the panel was closed: not a step when it opens.
    pt::PressKey(vk::Right);
    pt::ReleaseKey(vk::Right);
    Hover(kModeX, kModeY);
    Open();
    EXPECT_EQ(Options[4], 20);

    struct Step {
        int key;
        int index;
    };
    const Step steps[] = {{vk::Right, 1}, {vk::Left, 20}, {vk::Up, 1}, {vk::Down, 20}, {vk::Down, 19}};
    for (const Step& s : steps) {
        pt::PressKey(s.key);
        pt::ReleaseKey(s.key);
        pt::ClearDrawCalls();
        Option();
        EXPECT_EQ(Options[4], s.index);
        EXPECT_EQ(Options[5], ResolutionW[s.index]);
        EXPECT_EQ(Options[6], ResolutionH[s.index]);
        EXPECT_TRUE(TextDrawn(std::to_string(Options[5]) + "x" + std::to_string(Options[6])));
    }
    EXPECT_TRUE(pt::DisplayOpenings().empty()) << "only Apply changes the display";

    // Clicks step too: button 1 up, button 2 down.
    Click();
    EXPECT_EQ(Options[4], 20);
    pt::SetMouseButton(2, true);
    Option();
    EXPECT_EQ(Options[4], 19);
    pt::SetMouseButton(2, false);

    // The size written below the button answers the arrows too.
    Hover(40, 20 + 108 + 8);
    pt::PressKey(vk::Right);
    pt::ReleaseKey(vk::Right);
    Option();
    EXPECT_EQ(Options[4], 20);
}

TEST_F(PanelTest, AnArrowPressedWhileThePanelShowsWaitsForTheModeButton) {
    OfferModes(3, 800, 100, 600, 75);
    Options[4] = 1;
    Hover(kShootX, kShootY);  // elsewhere on the panel
    Open();
    pt::PressKey(vk::Right);
    pt::ReleaseKey(vk::Right);
    for (int i = 0; i < 3; ++i) Option();
    EXPECT_EQ(Options[4], 1);
    Hover(kModeX, kModeY);
    Option();
    EXPECT_EQ(Options[4], 2);
    Option();
    EXPECT_EQ(Options[4], 2) << "one press, one step";

    // A press made while the panel was closed is still dropped when the mouse reaches the button.
    OptionScreen = 0;
    for (int i = 0; i < 10; ++i) Option();
    pt::PressKey(vk::Right);
    pt::ReleaseKey(vk::Right);
    Hover(kShootX, kShootY);
    Open();
    Hover(kModeX, kModeY);
    Option();
    EXPECT_EQ(Options[4], 2);
}

TEST_F(PanelTest, EmptyModeListShowsTheSizeInUseAndStepsNowhere) {
    MostResses = 0;
    ResolutionW[1] = 1234;  // a stale entry that must not be read
    ResolutionH[1] = 999;
    Options[4] = 0;
    Options[5] = 800;
    Options[6] = 600;
    Hover(kModeX, kModeY);
    Open();
    for (int k : {vk::Right, vk::Left}) {
        pt::PressKey(k);
        pt::ReleaseKey(k);
        Option();
    }
    Click();
    EXPECT_EQ(Options[4], 0);
    EXPECT_EQ(Options[5], 800);
    EXPECT_EQ(Options[6], 600);
    EXPECT_TRUE(TextDrawn("800x600"));
}

// The audio chooser at (VScrw - 280, 20): its caption and icon follow Options[14].
TEST_F(PanelTest, DriverChooserCyclesTheFirstSixAndShowsTheFirstForOthers) {
    AuxDrivers.clear();
    for (int i = 0; i < 8; ++i) AuxDrivers.push_back("Driver " + std::to_string(i));
    auto iconFrames = [] {
        std::vector<int> frames;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Image && d.handle == CommonIcons && d.frame >= 24 && d.frame <= 31)
                frames.push_back(d.frame);
        return frames;
    };
    Open();
    Hover(kSliderX + 5, 20 + 20 + 16);  // on the chooser's icon
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        seen.push_back(Options[14]);
        Click();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));

    Options[14] = 7;  // from a hand-edited file
    Hover(640, 700);
    pt::ClearDrawCalls();
    Option();
    EXPECT_TRUE(TextDrawn("Driver 0"));
    EXPECT_FALSE(TextDrawn("Driver 7"));
    EXPECT_EQ(iconFrames(), (std::vector<int>{24}));
}

// A driver named in Setup.ini but away at this start is kept for the file until the player picks a
// driver here: resting on the chooser or clicking elsewhere in the panel is no pick.
TEST_F(PanelTest, OnlyAClickOnTheDriverChooserReplacesTheKeptDriverName) {
    struct Case {
        const char* name;
        int x, y;
        bool click;
        std::string kept;
    };
    const Case cases[] = {
        {"resting on the chooser", kSliderX + 5, 56, false, "OpenAL Soft"},
        {"a click on the master slider", kSliderX + 20, kMasterY, true, "OpenAL Soft"},
        {"a click below the panel", 640, 700, true, "OpenAL Soft"},
        {"a click on the chooser", kSliderX + 5, 56, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        KeptAudioDriver = "OpenAL Soft";
        Open();
        Hover(c.x, c.y);
        if (c.click) Click();
        else Option();
        EXPECT_EQ(KeptAudioDriver, c.kept);
        OptionScreen = 0;
        for (int i = 0; i < 10; ++i) Option();
    }
}

TEST_F(PanelTest, AJoystickClickedOffReadsNothingAndShowsDimmed) {
    pt::FakeJoystick pad;
    pad.name = "Pad";
    pad.buttonMask = 1;
    pt::SetJoysticks({pad});
    ScanJoysticks();
    const int button0 = 300 + 30;  // slot 1, button 0
    pt::Joystick(0).buttonsDown = 1;
    EXPECT_EQ(key(button0), 1);

    Open();
    Hover(kSliderX + 4, 30 + 220 + 7);  // on the name
    // The name lights up while the pad's first button is held, so a player can tell the pads apart.
    auto nameRed = [] {
        int r = -1;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && d.text == "Pad") r = d.r;
        return r;
    };
    pt::ClearDrawCalls();
    Option();
    EXPECT_EQ(nameRed(), 255);
    pt::Joystick(0).buttonsDown = 0;
    pt::ClearDrawCalls();
    Option();
    EXPECT_EQ(nameRed(), 80);
    pt::Joystick(0).buttonsDown = 1;
    Click();
    EXPECT_EQ(StickOn[1], 0);
    EXPECT_EQ(key(button0), 0);
    pt::ClearDrawCalls();
    Option();
    bool dimmed = false;
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Text && d.text == "Pad") dimmed = d.alpha < 0.21f;
    EXPECT_TRUE(dimmed);
    Click();
    EXPECT_EQ(StickOn[1], 1);
    EXPECT_EQ(key(button0), 1);
}

// The frame routine runs the panel on every screen: here over the pause screen, which goes on
// running underneath (its menu is still drawn and still answers Esc).
TEST_F(PanelTest, SlidesOverThePauseScreenWhichKeepsRunning) {
    UseFPS = 60;
    InGame = 2;
    OptionScreen = 1;
    int frame = 0;
    bool panelShown = false, menuShown = false;
    pt::OnFlip([&] {
        ++frame;
        panelShown = panelShown || TextDrawn("Graphics");
        menuShown = menuShown || TextDrawn("Continue");
        pt::ClearDrawCalls();
        if (frame == 12) pt::PressKey(vk::Esc);
        if (frame > 100) throw plat::ProcessExit{1};
    });
    pt::OnDelay([&] {
        if (frame >= 12) pt::ReleaseKey(vk::Esc);  // let go while the pause waits for it
    });
    EXPECT_EQ(PauseMe(), 1);
    pt::OnFlip(nullptr);
    pt::OnDelay(nullptr);
    EXPECT_EQ(frame, 12);
    EXPECT_EQ(optin, 20);
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(menuShown);
}

// Apply on the test backend: a data tree, a quick self-test, the display reopened.
class PanelApplyTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        folder_.MakeDataTree();
        std::filesystem::create_directories(folder_.Data() / "Common");
        ASSERT_TRUE(plat::ChangeDir(folder_.Game().string()));
        testfiles::WriteSilentWav(folder_.Game() / "001.wav");
        ASSERT_TRUE(plat::SavePixmapPNG(plat::Pixmap(128, 128), (folder_.Data() / "Common" / "icons.png").string(), 1));
        pt::SetDisplayModes({{800, 600, 32, 60}, {1024, 768, 32, 60}});
        // Frames of 40 ms: the self-test inside each load ends at once.
        pt::OnDelay([] {
            pt::ClearDrawCalls();
            if (pt::Clock() < LastFrame + 40) pt::SetClock(LastFrame + 40);
        });
        // The fonts of a missing file measure 8 × 16 a character, as the fake font above.
        ChangeRes();
        ASSERT_NE(CommonIcons, 0);
    }
    void TearDown() override {
        pt::OnDelay(nullptr);
        PanelTest::TearDown();
    }
    std::string Ini() const { return enginetest::TempFolder::ReadBytes(folder_.Data() / "Setup.ini"); }

    enginetest::TempFolder folder_;
};

TEST_F(PanelApplyTest, ApplyWithNothingChangedWritesAndReopens) {
    Open();
    Hover(kApplyX, kApplyY);
    const size_t openings = pt::DisplayOpenings().size();
    Click();
    EXPECT_EQ(OptionScreen, 0);
    EXPECT_EQ(pt::DisplayOpenings().size(), openings + 1);
    EXPECT_NE(Ini().find("Width=800\r\n"), std::string::npos);
    EXPECT_EQ(mh1, 0);
}

TEST_F(PanelApplyTest, ApplyAtAnotherSizeReopensAtThatSize) {
    Open();
    Hover(kModeX, kModeY);
    pt::PressKey(vk::Right);
    Option();
    ASSERT_EQ(Options[5], 1024);
    Hover(kApplyX, kApplyY);
    Click();
    ASSERT_FALSE(pt::DisplayOpenings().empty());
    EXPECT_EQ(pt::DisplayOpenings().back().width, 1024);
    EXPECT_EQ(pt::DisplayOpenings().back().height, 768);
    EXPECT_NE(Ini().find("Width=1024\r\n"), std::string::npos);
}

TEST_F(PanelApplyTest, ThreeAppliesKeepTheLiveAssetCounts) {
    const int images = pt::LiveImages(), fonts = pt::LiveFonts(), sounds = pt::LiveSounds();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Open();
        Hover(kApplyX, kApplyY);
        Click();
        ASSERT_EQ(OptionScreen, 0);
        EXPECT_EQ(pt::LiveImages(), images);
        EXPECT_EQ(pt::LiveFonts(), fonts);
        EXPECT_EQ(pt::LiveSounds(), sounds);
    }
}

// An Apply from inside a display change (the self-test's frames run the panel) is ignored and logged.
TEST_F(PanelApplyTest, ApplyDuringADisplayChangeIsIgnoredAndLogged) {
    OpenDebugLog((folder_.Root() / "Debug.txt").string());
    Open();
    Hover(kApplyX, kApplyY);
    int nested = 0;
    pt::OnFlip([&] {
        if (!DisplayChangeUnderWay() || nested > 0) return;
        ++nested;
        OptionScreen = 1;
        optin = 20;
        Hover(kApplyX, kApplyY);  // the self-test's frames latch the mouse too
        pt::SetMouseButton(1, false);
        Click();  // a second click while the first one's display change runs
    });
    const size_t openings = pt::DisplayOpenings().size();
    Click();
    pt::OnFlip(nullptr);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(pt::DisplayOpenings().size(), openings + 1);
    CloseDebugLog();
    const std::string log = enginetest::TempFolder::ReadBytes(folder_.Root() / "Debug.txt");
    EXPECT_NE(log.find("\tApply ignored: a display change is still under way.\r\n"), std::string::npos);
}

}  // namespace

// The title screen's start rule, mode keys and Esc latch, driven frame by frame on the test backend.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "name_screen_answer.h"
#include "game/images.h"
#include "game/run_state.h"
#include "game/world.h"
#include "engine/key_codes.h"
#include "engine/selftest.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/testing/test_backend.h"
#include "scores/scores.h"

namespace {

using enginetest::EngineTest;
namespace pt = plat::test;

constexpr int kFire = vk::E, kUp = vk::W, kDown = vk::S, kEsc = vk::Esc;

// Runs the title loop with a script of input changes by title frame (a frame ends with its flip;
// flips while a run is under way belong to the run and are not counted).
class TitleTest : public enginetest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        sfx[98] = 7;  // any handle: the clicks are seen as channel operations
        pt::OnDelay(nametest::AnswerNameScreen);
    }

    // Runs until the loop ends (or a frame limit, which fails the test).
    void Run(std::map<int, std::function<void()>> script, int limit = 200) {
        pt::OnFlip([&, script] {
            if (InGame != 0) {
                if (duringRun_) duringRun_();
                runend = 99;  // each run ends after its first frame, as Quit on the pause screen does
                return;
            }
            ++frame_;
            if (everyFrame_) everyFrame_();
            auto it = script.find(frame_);
            if (it != script.end()) it->second();
            // Not ASSERT: it would return from the hook before the throw that ends a stuck loop.
            EXPECT_LT(frame_, limit) << "the title loop did not end";
            if (frame_ >= limit) throw plat::ProcessExit{1};
        });
        TitleScreen();
    }

    // Clicks by playback rate: 1.5 starts a run, 0.95 and 1.05 are the mode keys, 2 a tab.
    int Clicks(float rate) const {
        int n = 0;
        for (const auto& c : pt::ChannelCalls())
            if (c.op == pt::ChannelOp::Rate && c.value == rate) ++n;
        return n;
    }

    int frame_ = 0;
    std::function<void()> duringRun_;
    std::function<void()> everyFrame_;  // at each title frame's flip, before the script
};

TEST_F(TitleTest, HeldFireStartsOneRunOnTheNextFrameUntilReleasedAndPressedAgain) {
    int runFrame = 0;
    duringRun_ = [&] {
        if (runFrame == 0) runFrame = frame_ + 1;
    };
    pt::PressKey(kFire);  // held when the title screen comes up
    Run({
        {20, [] { pt::ReleaseKey(kFire); }},
        {24, [] { pt::PressKey(kFire); }},
        {30, [] { pt::ReleaseKey(kFire); }},
        {34, [] { pt::PressKey(kEsc); }},
    });
    EXPECT_EQ(runFrame, 2) << "a run begins in the frame after the start input was first seen";
    EXPECT_EQ(Clicks(1.5f), 2);
    EXPECT_EQ(InGame, 0);
}

TEST_F(TitleTest, UpAndDownOnlyClickAndKeepTheMode) {
    Run({
        {2, [] { pt::PressKey(kUp); }},
        {6, [] { pt::ReleaseKey(kUp); }},
        {8, [] { pt::PressKey(kDown); }},
        {12, [] { pt::ReleaseKey(kDown); }},
        {14, [] { pt::PressKey(kEsc); }},
    });
    EXPECT_EQ(Clicks(0.95f), 1);
    EXPECT_EQ(Clicks(1.05f), 1);
    EXPECT_EQ(Clicks(1.5f), 0) << "player 1's up and down keys never start a run";
    EXPECT_EQ(GameMode, 0);
}

TEST_F(TitleTest, EscHeldWhenARunReturnsDoesNotQuitButAFreshPressDoes) {
    // Esc goes down while "Game Over" shows and is let go only after the picture's wait, in the
    // next pause outside the run: the title screen's first frame after the run sees it held. (A
    // name screen that waits for Esc to be let go gets it let go there.)
    int64_t escAt = -1;
    bool letGo = false;
    duringRun_ = [&] {
        const auto& d = pt::DrawCalls();
        if (escAt < 0 && !d.empty() && d.back().text == "Game Over") {
            pt::PressKey(kEsc);
            escAt = pt::Clock();
        }
    };
    pt::OnDelay([&] {
        nametest::AnswerNameScreen();
        if (!letGo && escAt >= 0 && InGame == 0 && pt::Clock() >= escAt + 1500) {
            pt::ReleaseKey(kEsc);
            letGo = true;
        }
    });
    Run({
        {2, [] { pt::PressKey(kFire); }},
        {5, [] { pt::ReleaseKey(kFire); }},
        {18, [] { pt::PressKey(kEsc); }},
    });
    pt::OnDelay(nullptr);
    EXPECT_TRUE(letGo);
    EXPECT_EQ(Clicks(1.5f), 1);
    EXPECT_EQ(frame_, 18) << "the loop ends in the frame of the fresh Esc press, not before";
}

TEST_F(TitleTest, StartInputsWaitWhileTheSettingsPanelShows) {
    OptionScreen = 1;  // the panel sliding in, then open
    optin = -250;
    Run({
        {2, [] { pt::PressKey(kFire); }},
        {8, [] { pt::PressKey(kEsc); }},
    });
    EXPECT_EQ(Clicks(1.5f), 0);
}

TEST_F(TitleTest, AboutTabShowsTheCreditsAndTabsChangeOncePerPress) {
    SetCredits();
    Run({
        {2, [] { pt::PressKey('3'); }},
        {3, [] { pt::PressKey('1'); }},  // still latched by the held 3
        {5, [] { pt::ReleaseAll(); }},
        {7, [] { pt::PressKey(kEsc); }},
    });
    EXPECT_EQ(Clicks(2.0f), 1);
    bool creditShown = false;
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Text && d.text == "This is a test engine.") creditShown = true;
    EXPECT_TRUE(creditShown);
    EXPECT_FLOAT_EQ(AimGradB, 1.0f) << "the About tab's colour";
    EXPECT_EQ(credits, 30);
    EXPECT_EQ(Credit[30], "");
}

TEST_F(TitleTest, NumberAndFunctionKeysBothSwitchTabs) {
    struct Case {
        int about, hiscore;
    };
    const Case cases[] = {{vk::Digit0 + 3, vk::Digit0 + 1}, {vk::F1 + 2, vk::F1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        frame_ = 0;
        pt::ReleaseAll();
        pt::ClearChannelCalls();
        // The heading each frame drew, in order, each once.
        std::vector<std::string> headings;
        everyFrame_ = [&headings] {
            for (const auto& d : pt::DrawCalls())
                if (d.kind == pt::DrawKind::Text && (d.text == "Hiscores" || d.text == "About") &&
                    (headings.empty() || headings.back() != d.text))
                    headings.push_back(d.text);
            pt::ClearDrawCalls();
        };
        Run({
            {2, [&c] { pt::PressKey(c.about); }},
            {4, [&c] { pt::ReleaseKey(c.about); }},
            {6, [&c] { pt::PressKey(c.hiscore); }},
            {8, [&c] { pt::ReleaseKey(c.hiscore); }},
            {10, [] { pt::PressKey(kEsc); }},
        });
        EXPECT_EQ(headings, (std::vector<std::string>{"Hiscores", "About", "Hiscores"}));
        EXPECT_EQ(Clicks(2.0f), 2);
    }
}

TEST_F(TitleTest, BackFromARunTheGraphShowsTheNewestRunsWithNothingSelected) {
    // The graph is scrolled and a row picked while the run is under way. What the title shows next
    // is read at the flip of its frame that started the run: the instructions it draws after the
    // start (the name screen flips before it).
    bool ran = false;
    int scrollAfter = -1, selectedAfter = -1;
    duringRun_ = [&] {
        fscroll = 500;
        HoldMe = 1003;
        ran = true;
        pt::ClearDrawCalls();
    };
    everyFrame_ = [&] {
        bool titleDrawn = false;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && d.text == "Use Mouse to Aim") titleDrawn = true;
        if (ran && titleDrawn && scrollAfter < 0) {
            scrollAfter = fscroll;
            selectedAfter = HoldMe;
        }
    };
    Run({
        {2, [] { pt::PressKey(kFire); }},
        {3, [] { pt::ReleaseKey(kFire); }},
        {20, [] { pt::PressKey(kEsc); }},
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(scrollAfter, 0);
    EXPECT_EQ(selectedAfter, 0);
}

TEST_F(TitleTest, DigitsTypedIntoTheNameDoNotActInTheNextRun) {
    // The first name screen gets "83" typed as a player types it (each key pressed, its character
    // queued, the key let go), then the usual Return a few frames later.
    bool typed = false;
    pt::OnDelay([&] {
        int asked = 0;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && d.text == "Enter Your Name") ++asked;
        if (asked == 0) return;
        if (!typed) {
            for (int key : {vk::Digit0 + 8, vk::Digit0 + 3}) {
                pt::PressKey(key);
                pt::TypeChar(key);
                pt::ReleaseKey(key);
            }
            typed = true;
        } else if (asked >= 4) {
            nametest::AnswerNameScreen();
        }
    });
    Run({
        {2, [] { pt::PressKey(kFire); }},
        {3, [] { pt::ReleaseKey(kFire); }},
        {10, [] { pt::PressKey(kFire); }},
        {11, [] { pt::ReleaseKey(kFire); }},
        {20, [] { pt::PressKey(kEsc); }},
    });
    pt::OnDelay(nullptr);
    EXPECT_EQ(MyName, "Player83");
    EXPECT_EQ(Clicks(1.5f), 2);
    // The second run's weapons are as it handed them out: the starting Flame weapon, style 1.
    const pon* first = nullptr;
    for (const pon& w : weapons)
        if (w.pos == 1) first = &w;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->element, 1);
    EXPECT_EQ(first->style, 1);
}

TEST_F(TitleTest, AfterARunTheLogoAndInstructionsSlideInFromTheirFirstPlace) {
    gamelogo = plat::CreateImage(400, 200, 1, 0);
    // Only what is drawn after the run's last frame is kept: the name screen, then the title.
    duringRun_ = [] { pt::ClearDrawCalls(); };
    Run({
        {2, [] { pt::PressKey(kFire); }},
        {3, [] { pt::ReleaseKey(kFire); }},
        {40, [] { pt::PressKey(kEsc); }},
    });
    ASSERT_EQ(Clicks(1.5f), 1);
    std::vector<float> logoY, aimY;
    for (const auto& d : pt::DrawCalls()) {
        if (d.kind == pt::DrawKind::Image && d.handle == gamelogo) logoY.push_back(d.y);
        if (d.kind == pt::DrawKind::Text && d.text == "Use Mouse to Aim") aimY.push_back(d.y);
    }
    ASSERT_GE(logoY.size(), 3u);
    ASSERT_GE(aimY.size(), 3u);
    const float midy = 960 / 2, logoRest = midy - 200 / 2, aimRest = midy + 200 + 6 * 24;
    // The frame in which the run returned draws at the slide's first place (800 units off), the
    // next frames 25 units closer each.
    for (size_t i = 0; i < 3; ++i) {
        const float off = 800.0f - 25.0f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(logoY[i], logoRest + off) << "frame " << i << " after the run";
        EXPECT_FLOAT_EQ(aimY[i], aimRest - off) << "frame " << i << " after the run";
    }
}

TEST_F(TitleTest, EachPlayersStartInputsBeginARunWhilePlayersOneAndTwoStepTheModeWithUpAndDown) {
    // Players 2-4 have no default bindings; these give them the keys the rows press.
    KeyV[20 + ActUp] = 'U';
    KeyV[20 + ActDown] = 'J';
    KeyV[40 + ActUp] = 'I';
    KeyV[60 + ActDown] = 'K';
    KeyV[60 + ActFire] = 'L';
    struct Case {
        const char* what;
        std::vector<int> keys;
        int runs, up, down;
    };
    const Case cases[] = {
        {"player 1 fire", {kFire}, 1, 0, 0},
        {"player 1 switch weapon", {vk::Q}, 1, 0, 0},
        {"player 1 run", {vk::LShift}, 1, 0, 0},
        {"player 1 use", {vk::Space}, 1, 0, 0},
        {"player 1 up", {kUp}, 0, 1, 0},
        {"player 1 down", {kDown}, 0, 0, 1},
        {"player 2 up", {'U'}, 0, 1, 0},
        {"player 2 down", {'J'}, 0, 0, 1},
        {"player 3 up", {'I'}, 1, 0, 0},
        {"player 4 down", {'K'}, 1, 0, 0},
        {"player 4 fire", {'L'}, 1, 0, 0},
        {"up and down together step once", {kUp, kDown}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame_ = 0;
        pt::ReleaseAll();
        pt::ClearChannelCalls();
        GameMode = 0;
        const std::vector<int> keys = c.keys;
        Run({
            {2, [keys] {
                 for (int k : keys) pt::PressKey(k);
             }},
            {4, [] { pt::ReleaseAll(); }},
            {20, [] { pt::PressKey(kEsc); }},
        });
        EXPECT_EQ(Clicks(1.5f), c.runs);
        EXPECT_EQ(Clicks(0.95f), c.up);
        EXPECT_EQ(Clicks(1.05f), c.down);
        EXPECT_EQ(GameMode, 0);
    }
}

TEST_F(TitleTest, AClickChoosesATabOnceUntilTheButtonIsLetGo) {
    // Once slid in (800 pixels wide: a panel 415 units wide at 1280 - 420), the Hiscore tab's
    // area starts at the panel's left edge and the About tab's two thirds across.
    const float hiscoreX = 900, aboutX = 1200, tabY = 20;
    auto boardShown = [] {
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Rect && d.h == 575) return true;
        return false;
    };
    auto labelWhite = [](const std::string& label) {
        int white = -1;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && d.text == label) white = d.r == 255 && d.g == 255 && d.b == 255;
        return white;
    };
    Run({
        {33, [&] {
             EXPECT_TRUE(boardShown());
             EXPECT_EQ(labelWhite("1.Hiscore"), 1);
             EXPECT_EQ(labelWhite("3.About"), 0);
             pt::SetMouse(aboutX, tabY);
             pt::SetMouseButton(1, true);
         }},
        {38, [&] { pt::SetMouse(hiscoreX, tabY); }},  // still held: no second choice
        {42, [] { pt::ClearDrawCalls(); }},
        {43, [&] {
             EXPECT_FALSE(boardShown()) << "the board is drawn on its own tab only";
             EXPECT_EQ(labelWhite("1.Hiscore"), 0);
             EXPECT_EQ(labelWhite("3.About"), 1);
             EXPECT_FLOAT_EQ(AimGradB, 1.0f);
             pt::SetMouseButton(1, false);
         }},
        {46, [] { pt::SetMouseButton(1, true); }},
        {48, [] { pt::SetMouseButton(1, false); }},
        {50, [] { pt::PressKey(kEsc); }},
    });
    EXPECT_EQ(Clicks(2.0f), 2);
    EXPECT_FLOAT_EQ(AimGradR, 1.0f) << "back on the Hiscore tab's colour";
    EXPECT_FLOAT_EQ(AimGradG, 0.0f);
    EXPECT_FLOAT_EQ(AimGradB, 0.2f);
}

TEST_F(TitleTest, FirstFrameLayoutFollowsTheDisplayWidthAndTheClock) {
    for (int i = 0; i < 100; ++i) Fontb[i] = pt::FakeFont(8, 16);
    CommonIconsF = plat::CreateImage(16, 16, 64, 0);
    struct Case {
        int screenW, requestedW;
        int64_t clock;
        bool yellow;
        int panelw, hintFont, smallFont;
    };
    const Case cases[] = {
        {800, 800, 100, true, 415, 14, 13},
        {800, 800, 500, false, 415, 14, 13},
        {900, 800, 1199, true, 335, 13, 12},
        {1280, 1024, 100, false, 335, 13, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenW << " " << c.requestedW << " " << c.clock);
        frame_ = 0;
        pt::ReleaseAll();
        pt::ClearDrawCalls();
        MyScrw = c.screenW;
        Options[5] = c.requestedW;
        pt::SetClock(c.clock);
        Run({{1, [] { pt::PressKey(kEsc); }}});

        const pt::DrawCall *hint = nullptr, *small = nullptr, *panel = nullptr, *board = nullptr;
        bool pointer = false;
        for (const auto& d : pt::DrawCalls()) {
            if (d.kind == pt::DrawKind::Rect && d.h == 575) board = &d;
            if (d.kind == pt::DrawKind::Text && d.text == "Hit [Tab] for settings") hint = &d;
            if (d.kind == pt::DrawKind::Text && d.text == "Redefine Controls") small = &d;
            if (d.kind == pt::DrawKind::Rect && d.y == 5 && d.h == 960 - 10 && !panel) panel = &d;
            if (d.kind == pt::DrawKind::Image && d.handle == CommonIconsF && d.frame == 63) pointer = true;
        }
        ASSERT_NE(hint, nullptr);
        ASSERT_NE(small, nullptr);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(hint->b, c.yellow ? 0 : 255) << "the settings hint blinks yellow until a width is chosen";
        EXPECT_EQ(hint->handle, Fontb[c.hintFont]);
        EXPECT_EQ(small->handle, Fontb[c.smallFont]);
        EXPECT_EQ(panel->w, c.panelw);
        EXPECT_EQ(panel->x, 1280 - (c.panelw + 5) + 800 - 25) << "the panel starts its slide from the right";
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->x, panel->x + 7) << "the board slides in with its panel";
        EXPECT_TRUE(pointer);
    }
}

TEST_F(TitleTest, InvitationAndInstructionsNameTheBoundKeys) {
    Run({{1, [] { pt::PressKey(kEsc); }}});
    std::vector<std::string> texts;
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Text) texts.push_back(d.text);
    for (const char* line : {"Press Start (E) To Begin", "WASD to move", "E (or MouseButton) to Fire",
                             "Q to Switch Weapon", "Space to Use", "LShift to Run", "Use Mouse to Aim"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
}

TEST_F(TitleTest, StartingARunStopsTheTitleMusicAndParksThePointer) {
    const int music = plat::AllocChannel();
    plat::ResumeChannel(music);
    Channel[1] = music;
    pt::SetMouse(300, 200);
    bool seen = false;
    duringRun_ = [&] {
        if (seen) return;
        seen = true;
        EXPECT_FALSE(plat::ChannelPlaying(music));
        EXPECT_EQ(Channel[1], 0);
        EXPECT_FLOAT_EQ(plat::MouseX(), 1280);
        EXPECT_FLOAT_EQ(plat::MouseY(), 960);
    };
    Run({
        {2, [] { pt::PressKey(kFire); }},
        {3, [] { pt::ReleaseKey(kFire); }},
        {20, [] { pt::PressKey(kEsc); }},
    });
    EXPECT_TRUE(seen);
}

TEST_F(TitleTest, TheSlideEndsWithThePanelLogoAndInstructionsAtRest) {
    gamelogo = plat::CreateImage(400, 200, 1, 0);
    Run({
        {39, [] { pt::ClearDrawCalls(); }},
        {40, [] { pt::PressKey(kEsc); }},
    });
    const float midy = 960 / 2;
    bool logo = false, aim = false, panel = false;
    for (const auto& d : pt::DrawCalls()) {
        if (d.kind == pt::DrawKind::Image && d.handle == gamelogo) {
            logo = true;
            EXPECT_FLOAT_EQ(d.y, midy - 200 / 2);
        }
        if (d.kind == pt::DrawKind::Text && d.text == "Use Mouse to Aim") {
            aim = true;
            EXPECT_FLOAT_EQ(d.y, midy + 200 + 6 * 24);
        }
        if (d.kind == pt::DrawKind::Rect && d.y == 5 && d.h == 960 - 10) {
            panel = true;
            EXPECT_FLOAT_EQ(d.x, 1280 - (415 + 5));
        }
    }
    EXPECT_TRUE(logo);
    EXPECT_TRUE(aim);
    EXPECT_TRUE(panel);
}

TEST_F(TitleTest, AboutTabListsTheCreditsInOrderDownThePanel) {
    SetCredits();
    Run({
        {2, [] { pt::PressKey('3'); }},
        {3, [] { pt::ReleaseKey('3'); }},
        {39, [] { pt::ClearDrawCalls(); }},
        {40, [] { pt::PressKey(kEsc); }},
    });
    std::vector<std::pair<std::string, float>> shown, wanted;
    for (int n = 1; n <= credits; ++n)
        if (!Credit[n].empty()) wanted.emplace_back(Credit[n], 95.0f + 20 * n);
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Text && d.y >= 115 && d.y <= 95 + 20 * 30)
            for (int n = 1; n <= credits; ++n)
                if (d.text == Credit[n] && !d.text.empty()) {
                    shown.emplace_back(d.text, d.y);
                    break;
                }
    ASSERT_FALSE(wanted.empty());
    EXPECT_EQ(shown, wanted);
}

TEST_F(TitleTest, EscPressedAsTheTitleComesBackWaitsForAFreshPress) {
    // Esc goes down once the finished run is filed, in the pacing of the title's first frame after
    // the run: still held when that frame looks, it must not close the program.
    const size_t filed = Highscores.size();
    bool pressed = false;
    pt::OnDelay([&] {
        nametest::AnswerNameScreen();
        if (!pressed && Highscores.size() > filed) {
            pt::PressKey(kEsc);
            pressed = true;
        }
    });
    Run({
        {2, [] { pt::PressKey(kFire); }},
        {3, [] { pt::ReleaseKey(kFire); }},
        {30, [] { pt::ReleaseKey(kEsc); }},
        {33, [] { pt::PressKey(kEsc); }},
    });
    pt::OnDelay(nullptr);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(Clicks(1.5f), 1);
    EXPECT_EQ(frame_, 33);
}

}  // namespace

// Text entry and the name screen, scripted frame by frame; score pop-ups and the number formatter.
#include <functional>
#include <map>
#include <string>

#include "engine/key_codes.h"
#include "engine/name_entry.h"
#include "engine/score_popups.h"
#include "engine/selftest.h"
#include "engine_fixture.h"
#include "game/world.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/testing/test_backend.h"
#include "scores/score_file.h"
#include "scores/scores.h"

namespace {

using enginetest::EngineTest;
namespace pt = plat::test;

// Tests the name-entry screen, the Inputter text reader, NameAccepts, score pop-ups and
// MoneyDisplay. NameEntryTest::Run calls GetPlayerName with flip and delay hooks installed on the
// test backend. Each flip advances frame_ and then runs that frame's script entry, so input given
// at frame f is read by the screen on frame f+1. Delays after the last flip count toward letting
// go of held keys and the mouse button, but only while frame_ equals framesAtRelease_, which lets
// tests check that the screen waits for a release. ScorePopupTest drives Gimme and DrawScores
// directly, while MoneyDisplayTest needs no fixture.
class NameEntryTest : public enginetest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The name screen draws with fonts 5 and 6. At 10 pixels per character, the six-character
        // "Player" is 60 pixels wide.
        Font[5] = Font[6] = pt::FakeFont(10, 20);
        MyName = "Player";
    }

    // Runs the name screen; script entries run after the flip of their frame. Inputs still held
    // once the screen has ended its frames are let go of after `releaseAfter` sleeps.
    void Run(std::map<int, std::function<void()>> script, int releaseAfter = 30) {
        // Throwing ProcessExit at frame 300 ends a screen that never returns, so the test fails
        // instead of hanging.
        pt::OnFlip([this, script] {
            ++frame_;
            delaysSinceFlip_ = 0;
            auto it = script.find(frame_);
            if (it != script.end()) it->second();
            if (frame_ >= 300) throw plat::ProcessExit{1};
        });
        pt::OnDelay([this, releaseAfter] {
            // Inputs are let go of only once the screen has slept more than releaseAfter times
            // without flipping, and only at the chosen frame count. released_ records that this
            // happened.
            if (++delaysSinceFlip_ > releaseAfter && frame_ == framesAtRelease_) {
                pt::ReleaseKey(vk::Return);
                pt::ReleaseKey(vk::Esc);
                pt::SetMouseButton(1, false);
                ++released_;
            }
        });
        GetPlayerName();
        // Both hooks are cleared before returning because they capture this fixture.
        pt::OnFlip(nullptr);
        pt::OnDelay(nullptr);
    }

    // Typed keys arrive as a press of the key and, for printable ones, its character.
    static void Type(int code) { pt::TypeChar(code); }
    // The key is down and up again before the screen next polls, so the press registers as a hit
    // without leaving the key held.
    static void Tap(int vkCode) {
        pt::PressKey(vkCode);
        pt::ReleaseKey(vkCode);
    }

    int frame_ = 0;
    int delaysSinceFlip_ = 0;
    int framesAtRelease_ = -1;  // the frame count at which held inputs are let go of
    int released_ = 0;
};

TEST_F(NameEntryTest, BackspaceSixTimesEmptiesPlayerAndASeventhChangesNothing) {
    std::map<int, std::function<void()>> script;
    for (int f = 1; f <= 7; ++f) script[f] = [] { Tap(vk::Backspace); };
    // This entry replaces the loop's entry for frame 7: it taps a seventh time and then checks
    // that the six earlier taps already emptied the name.
    script[7] = [this] {
        Tap(vk::Backspace);
        EXPECT_EQ(MyName, "");  // six presses were taken in frames 2–7
    };
    script[9] = [] { Tap(vk::Return); };
    Run(script);
    EXPECT_EQ(MyName, "");
    // Return tapped after frame 9 is read on frame 10, which is the screen's last.
    EXPECT_EQ(frame_, 10);
}

TEST_F(NameEntryTest, ReturnHeldOnEntryDoesNotEndItAFreshPressDoes) {
    pt::PressKey(vk::Return);
    // Frame count 0 means Return is let go of before anything is drawn. The entry still has to
    // ignore it, because it was held on arrival.
    framesAtRelease_ = 0;  // let go of Return during the wait before the first frame
    Run({{3, [] { Tap(vk::Return); }}});
    EXPECT_EQ(frame_, 4);
    EXPECT_GE(released_, 1);
}

TEST_F(NameEntryTest, AClickEndsItOnThePressAndItReturnsOnlyAfterTheRelease) {
    framesAtRelease_ = 3;
    Run({{2, [] { pt::SetMouseButton(1, true); }}});
    EXPECT_EQ(frame_, 3);
    EXPECT_GE(delaysSinceFlip_, 30);  // it waited, drawing nothing, until the button was up
    EXPECT_EQ(MyName, "Player");
    // The screen consumes the click's hit as well, so the next screen does not see it as a new
    // click.
    EXPECT_EQ(plat::MouseHit(1), 0) << "the confirming click is not left for the next screen";
}

TEST_F(NameEntryTest, EscConfirmsWithoutOpeningThePauseScreen) {
    InGame = 1;
    framesAtRelease_ = 2;
    Run({{1, [] { pt::PressKey(vk::Esc); }}});
    EXPECT_EQ(frame_, 2);
    EXPECT_EQ(InGame, 1);  // the run gets its state back
    // A Grab draw call is not expected from this screen, and Esc must not cause one.
    for (const auto& call : pt::DrawCalls()) EXPECT_NE(call.kind, pt::DrawKind::Grab);
}

TEST_F(NameEntryTest, TabOpensTheSettingsPanelAndTypesNothing) {
    Run({{1, [] {
             Tap(vk::Tab);
             // Character code 9 is the tab's own character, and it must not reach the name.
             Type(9);
         }},
         {3, [] { Tap(vk::Return); }}});
    EXPECT_EQ(OptionScreen, 1);
    EXPECT_EQ(MyName, "Player");
    EXPECT_TRUE(std::filesystem::exists(folder_.Data() / "Setup.ini"));
}

TEST_F(NameEntryTest, NameTakesOneCharacterAFrameUpToItsLimit) {
    MyName = "";
    Run({{1, [] {
             // All 70 characters are queued at once. The screen takes one per frame, so frames 2
             // to 5 give "abcd", and the name stops growing at kMaxNameLength.
             for (int i = 0; i < 70; ++i) Type('a' + i % 26);
         }},
         {5, [this] { EXPECT_EQ(MyName, "abcd"); }},
         {90, [] { Tap(vk::Return); }}});
    EXPECT_EQ(MyName.size(), kMaxNameLength);
    EXPECT_EQ(MyName.substr(0, 26), "abcdefghijklmnopqrstuvwxyz");
}

TEST_F(NameEntryTest, CharactersThatWouldBreakTheRecordAreRefused) {
    MyName = "";
    const std::string typed = std::string("A|B\x1F\xFF") + "~[@+\xA5!Q38kR6#";
    Run({{1, [&] {
             for (char c : typed) Type(static_cast<unsigned char>(c));
         }},
         {30, [] { Tap(vk::Return); }}});
    // The bar, the control character and the token's last character are dropped.
    EXPECT_EQ(MyName, "AB\xFF~[@+\xA5!Q38kR6");
    // Codes outside the byte range and NUL are refused, while a space is accepted.
    EXPECT_FALSE(NameAccepts("x", 256));
    EXPECT_FALSE(NameAccepts("x", 0));
    EXPECT_TRUE(NameAccepts("x", ' '));
}

TEST_F(NameEntryTest, ScreenShowsTheTitleAndTheNameWithABlinkingCursor) {
    plat::SeedRnd(1);
    CommonIconsF = plat::CreateImage(16, 16, 64, 0);
    Run({{80, [] { Tap(vk::Return); }}});
    bool title = false, withBar = false, withBlank = false, pointer = false;
    for (const auto& call : pt::DrawCalls()) {
        if (call.kind == pt::DrawKind::Image && call.handle == CommonIconsF && call.frame == 63) pointer = true;
        if (call.kind != pt::DrawKind::Text) continue;
        if (call.text == "Enter Your Name") {
            title = true;
            EXPECT_EQ(call.g, 255);
            EXPECT_EQ(call.r, 0);
        }
        if (call.text == "Player_") withBar = true;
        if (call.text == "Player ") {
            withBlank = true;
            // 1280 / 2 − 60 / 2 = 610. The name's own 60-pixel width is centred, and the cursor or
            // blank is drawn past its end.
            EXPECT_FLOAT_EQ(call.x, 1280 / 2 - 60 / 2);  // the name centred, the cursor hanging off it
        }
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(withBar);
    EXPECT_TRUE(withBlank);
    EXPECT_TRUE(pointer) << "the mouse confirms the name, so its pointer shows";
    EXPECT_NE(plat::RndSeed(), 1);  // reseeded from the clock
}

TEST_F(NameEntryTest, InputterTakesOneCharacterAndOneBackspaceACall) {
    pt::TypeChar('x');
    pt::TypeChar('y');
    EXPECT_EQ(Inputter("ab"), "abx");
    pt::TypeChar(7);
    EXPECT_EQ(Inputter("ab"), "aby");
    // The queued code 7 is consumed by this call without being added.
    EXPECT_EQ(Inputter("ab"), "ab");  // the control character is not added
    pt::TypeChar('z');
    Tap(vk::Backspace);
    EXPECT_EQ(Inputter("ab"), "ab");  // typed and removed in the same call
    Tap(vk::Backspace);
    EXPECT_EQ(Inputter(""), "");
    Tap(vk::Backspace);
    // Backspace on an empty string leaves it empty, and on "q" it removes the only character.
    EXPECT_EQ(Inputter("q"), "");
}

class ScorePopupTest : public EngineTest {};

TEST_F(ScorePopupTest, PopupRisesFadesAndGoesAfter120Frames) {
    Font[3] = pt::FakeFont(8, 16);
    scrx = scry = 0;
    scoreget.clear();
    // Gimme adds the points to score at once and returns 0 here.
    EXPECT_EQ(Gimme(50, 400, 300, 255, 255, 0), 0);
    EXPECT_EQ(score, 50);
    DrawScores();
    ASSERT_EQ(pt::DrawCalls().size(), 1u);
    const auto& first = pt::DrawCalls()[0];
    EXPECT_EQ(first.text, "50");
    // "50" is 16 pixels wide in the 8-pixel font, so it is centred at x − 8. It is also drawn one
    // pixel above y and lifted by half the font's 16-pixel height.
    EXPECT_FLOAT_EQ(first.x, 400 - 8);
    EXPECT_FLOAT_EQ(first.y, 299 - 8);
    EXPECT_EQ(first.b, 0);
    EXPECT_EQ(first.g, 255);
    // After the first draw the pop-up has 119 of its 120 frames left, and its alpha is that
    // fraction.
    EXPECT_NEAR(first.alpha, 119.0f / 120.0f, 1e-6);
    for (int i = 2; i <= 119; ++i) DrawScores();
    EXPECT_EQ(scoreget.size(), 1u);
    DrawScores();
    // The 120th draw removes the pop-up.
    EXPECT_TRUE(scoreget.empty());
}

TEST_F(ScorePopupTest, EmptyListStillResetsTheDrawingState) {
    Font[3] = pt::FakeFont(8, 16);
    scoreget.clear();
    plat::SetScale(3, 3);
    plat::SetAlpha(0.2f);
    plat::SetImageFont(0);
    // Scale, alpha and image font are reset to 1, 1 and Font[3] even when there is nothing to
    // draw.
    DrawScores();
    float sx = 0, sy = 0;
    plat::GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 1);
    EXPECT_EQ(plat::GetImageFont(), Font[3]);
    EXPECT_TRUE(pt::DrawCalls().empty());
}

TEST(MoneyDisplayTest, GroupsOfThreeWithTheSignInFront) {
    const std::pair<int64_t, const char*> cases[] = {
        {1234567, "1,234,567"}, {1000, "1,000"}, {999, "999"}, {0, "0"},
        {-123, "-123"}, {-1234, "-1,234"}, {-100000, "-100,000"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(MoneyDisplay(n), text) << n;
    // The prefix goes before the digits; for a negative number the sign goes before them as well.
    EXPECT_EQ(MoneyDisplay(1500, "$"), "$1,500");
}

}  // namespace

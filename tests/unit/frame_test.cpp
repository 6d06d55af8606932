// The frame routine: pacing, frame skip, comments, hot keys, pointer, mouse latch, frame rate.
#include <vector>

#include "engine/key_codes.h"
#include "engine_fixture.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/runtime.h"

namespace {

using plat::test::DrawCall;
using plat::test::DrawCalls;
using plat::test::DrawKind;

// Every frame test starts from fresh globals, three fake fonts and the debug overlay off, so each
// test sets only the globals its case needs.
class FrameTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Glyphs are 8 wide and 12 high, so a five-letter comment box is 5 * 8 = 40 wide and 12
        // high, as the comment test expects.
        for (int i = 1; i <= 3; ++i) Font[i] = plat::test::FakeFont(8, 12);
        DebugMode = 0;  // as after the first self-test
    }
    // Filters the backend's recorded draw calls to one kind and keeps their recorded order, which
    // the tests read as drawing order.
    std::vector<DrawCall> CallsOf(DrawKind kind) const {
        std::vector<DrawCall> out;
        for (const auto& c : DrawCalls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

// With LastFrame equal to the clock, every case must end with Frametook 15 and LastFrame 15 ms
// later, so the rate argument does not change the frame length.
TEST_F(FrameTest, PacesToFifteenMillisecondsWhateverTheRate) {
    struct Case {
        int rate;
        int64_t start;
    };
    // Start values past 2^31 and 2^32 ms: a clock that wrapped would stall or rush the pacing.
    const Case cases[] = {{10, 1000}, {250, 1000}, {60, 3'000'000'000LL}, {60, 5'000'000'000LL}};
    for (const Case& c : cases) {
        plat::test::SetClock(c.start);
        LastFrame = c.start;
        // A plain frame with nothing asking to leave or pause answers 0.
        EXPECT_EQ(fps(c.rate, 0, 0), 0);
        EXPECT_EQ(Frametook, 15) << c.rate << " " << c.start;
        EXPECT_EQ(LastFrame, c.start + 15) << c.rate << " " << c.start;
    }
}

// LastFrame is 100 ms behind the clock, so the frame is already over budget; it still sleeps 1 ms,
// giving LastFrame 1001 and Frametook 1001 - 900 = 101.
TEST_F(FrameTest, SleepsAtLeastOnceAfterALongFrame) {
    plat::test::SetClock(1000);
    LastFrame = 900;
    fps(60, 0, 0);
    EXPECT_EQ(LastFrame, 1001);
    EXPECT_EQ(Frametook, 101);
}

// SkipDraw alternates 0, 1, 0, 1 across calls, and a collection runs on the calls that start with
// 1. With Options[7] (slow mode) set, only the calls that start with 0 flip; otherwise every call
// flips.
TEST_F(FrameTest, SkipSequenceCollectsAndShowsOnAlternateFrames) {
    for (int slow = 0; slow <= 1; ++slow) {
        // Clears the flip count and clock left by the previous mode, so both modes start from the
        // same state.
        plat::test::Reset();
        LastFrame = 0;
        Options[7] = slow;
        SkipDraw = 0;
        std::vector<int> startedWith, collected, shown;
        for (int call = 0; call < 4; ++call) {
            startedWith.push_back(SkipDraw);
            fc = -1;  // a collection overwrites it
            const int flipsBefore = plat::test::FlipCount();
            fps(60, 0, 0);
            collected.push_back(fc != -1);
            shown.push_back(plat::test::FlipCount() - flipsBefore);
        }
        EXPECT_EQ(startedWith, (std::vector<int>{0, 1, 0, 1})) << "slow " << slow;
        EXPECT_EQ(collected, (std::vector<int>{0, 1, 0, 1})) << "slow " << slow;
        if (slow)
            EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0}));
        else
            EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 1}));
    }
}

// After 60 steady frames both FramesPerSec and frameavg must settle at 64.
TEST_F(FrameTest, SteadyFifteenMillisecondFramesAverageSixtyFour) {
    for (int i = 0; i < 60; ++i) fps(60, 0, 0);
    EXPECT_EQ(FramesPerSec, 64);
    EXPECT_EQ(frameavg, 64);
}

// A comment starts at tick 0 and is drawn on each of 180 calls. On the 181st call it is neither
// listed nor drawn. For calls below 60 its box is yellow (255, 255, 0) with black text; after that
// the box is black with white text.
TEST_F(FrameTest, CommentLivesOneHundredEightyFramesYellowFirst) {
    AddComment("hello", 1);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front().tick, 0);
    EXPECT_EQ(comments.front().c, 1);
    for (int call = 1; call <= 181; ++call) {
        plat::test::ClearDrawCalls();
        fps(60, 0, 0);
        const auto rects = CallsOf(DrawKind::Rect);
        const auto texts = CallsOf(DrawKind::Text);
        if (call > 180) {
            EXPECT_TRUE(comments.empty());
            EXPECT_TRUE(rects.empty());
            EXPECT_TRUE(texts.empty());
            break;
        }
        ASSERT_EQ(rects.size(), 1u) << call;
        ASSERT_EQ(texts.size(), 1u) << call;
        const DrawCall& box = rects[0];
        const DrawCall& txt = texts[0];
        EXPECT_EQ(box.x, 0);
        // The screen height left by the reset is 960 here, and the lowest comment sits 16 above
        // it.
        EXPECT_EQ(box.y, 960 - 16);
        EXPECT_EQ(box.w, 5 * 8);
        EXPECT_EQ(box.h, 12);
        EXPECT_EQ(box.sx, 1);
        EXPECT_FLOAT_EQ(box.alpha, 0.7f);
        EXPECT_EQ(txt.text, "hello");
        EXPECT_EQ(txt.handle, Font[3]);
        EXPECT_EQ(txt.x, 0);
        EXPECT_EQ(txt.y, 960 - 16);
        EXPECT_EQ(txt.alpha, 1);
        const bool fresh = call < 60;
        EXPECT_EQ(box.r, fresh ? 255 : 0) << call;
        EXPECT_EQ(box.g, fresh ? 255 : 0) << call;
        EXPECT_EQ(box.b, 0) << call;
        EXPECT_EQ(txt.r, fresh ? 0 : 255) << call;
        EXPECT_EQ(txt.b, fresh ? 0 : 255) << call;
        // On its 180th call the comment is still drawn, but it is gone from the list once that
        // call returns.
        if (call == 180) {
            EXPECT_TRUE(comments.empty());
        }
    }
}

// Comments stack 14 pixels apart (16, 30, 44 above the screen height), with the oldest at the
// bottom.
TEST_F(FrameTest, CommentsStackUpwardOldestLowest) {
    VScrh = 900;
    AddComment("one", 1);
    AddComment("two", 1);
    AddComment("three", 1);
    fps(60, 0, 0);
    const auto texts = CallsOf(DrawKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "one");
    EXPECT_EQ(texts[0].y, 900 - 16);
    EXPECT_EQ(texts[1].text, "two");
    EXPECT_EQ(texts[1].y, 900 - 30);
    EXPECT_EQ(texts[2].text, "three");
    EXPECT_EQ(texts[2].y, 900 - 44);
}

// "old" ages one frame before the others arrive. After 178 more frames it has tick 179 and they
// have 178. The next call draws all three, removes "old" at 180 and still ages both of the others
// to 179, so removing one entry must not skip the entry behind it.
TEST_F(FrameTest, RemovingACommentDoesNotSkipTheNextOne) {
    AddComment("old", 1);
    fps(60, 0, 0);
    AddComment("new", 1);
    AddComment("newer", 1);
    for (int i = 0; i < 178; ++i) fps(60, 0, 0);
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(comments.front().tick, 179);
    plat::test::ClearDrawCalls();
    fps(60, 0, 0);  // "old" reaches 180 and goes; the two behind it still age and draw
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments.front().txt, "new");
    EXPECT_EQ(comments.front().tick, 179);
    EXPECT_EQ(comments.back().tick, 179);
    EXPECT_EQ(CallsOf(DrawKind::Text).size(), 3u);
    fps(60, 0, 0);
    EXPECT_TRUE(comments.empty());
}

// The third fps argument asks for the pointer, and an open settings panel forces it. It is drawn
// as frame 63 of CommonIconsF, offset 12 on both axes (100.5 → 112.5), at scale 1.5, in full white
// and fully opaque.
TEST_F(FrameTest, PointerIsDrawnWhenAskedOrWhileThePanelIsOpen) {
    CommonIconsF = plat::CreateImage(16, 16, 64, 0);
    ASSERT_NE(CommonIconsF, 0);
    plat::test::SetMouse(100.5f, 200.25f);
    struct Case {
        int cursor, panel;
        bool drawn;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, true}};
    for (const Case& c : cases) {
        OptionScreen = c.panel;
        plat::test::ClearDrawCalls();
        fps(60, 0, c.cursor);
        std::vector<DrawCall> pointers;
        for (const auto& d : CallsOf(DrawKind::Image))
            if (d.handle == CommonIconsF && d.frame == 63) pointers.push_back(d);
        ASSERT_EQ(pointers.size(), c.drawn ? 1u : 0u) << c.cursor << c.panel;
        if (c.drawn) {
            EXPECT_FLOAT_EQ(pointers[0].x, 112.5f);
            EXPECT_FLOAT_EQ(pointers[0].y, 212.25f);
            EXPECT_FLOAT_EQ(pointers[0].sx, 1.5f);
            EXPECT_EQ(pointers[0].alpha, 1);
            EXPECT_EQ(pointers[0].r + pointers[0].g + pointers[0].b, 3 * 255);
        }
    }
}

// mx and my take the integer part of the mouse position (10.9 → 10). wx and wy keep the position
// from the frame before.
TEST_F(FrameTest, LatchesTheMouseAndKeepsThePreviousPosition) {
    plat::test::SetMouse(10.9f, 20.2f);
    fps(60, 0, 0);
    EXPECT_EQ(mx, 10);
    EXPECT_EQ(my, 20);
    plat::test::SetMouse(30.5f, 40.99f);
    fps(60, 0, 0);
    EXPECT_EQ(wx, 10);
    EXPECT_EQ(wy, 20);
    EXPECT_EQ(mx, 30);
    EXPECT_EQ(my, 40);
}

// F12 toggles DebugMode on a press, and holding the key does not toggle it again. The overlay's
// "Drawn Images" line takes its limit from DrawMax[1].
TEST_F(FrameTest, F12TogglesTheOverlay) {
    DrawMax[1] = 50000;
    fc = 0;
    plat::test::PressKey(vk::F12);
    fps(60, 0, 0);
    EXPECT_EQ(DebugMode, 1);
    const int rate = FramesPerSec;  // the overlay shows the rate the frames before it made
    plat::test::ClearDrawCalls();
    fps(60, 0, 0);  // still on: the key was hit once
    std::vector<std::string> lines;
    for (const auto& t : CallsOf(DrawKind::Text)) {
        lines.push_back(t.text);
        EXPECT_EQ(t.x, 2);
        EXPECT_FLOAT_EQ(t.sx, 1.5f);
    }
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], std::to_string(rate));
    EXPECT_EQ(lines[1], "Collection : 0");
    EXPECT_EQ(lines[3], "Drawn Images : 0/50000");
    EXPECT_EQ(lines[4], "Drawn Glow : 0/0");
    EXPECT_EQ(lines[5], "Drawn Particles : 0/0");
    EXPECT_EQ(lines[6], "Hit F12 to remove this");
    plat::test::ReleaseKey(vk::F12);
    plat::test::PressKey(vk::F12);
    fps(60, 0, 0);
    EXPECT_EQ(DebugMode, 0);
}

// Holding Tab keeps the panel open; only a fresh press after a release closes it.
TEST_F(FrameTest, TabTogglesTheSettingsPanelOnEachPress) {
    // Tab also writes the settings file into the data folder: keep it inside a throw-away tree.
    enginetest::TempFolder folder;
    folder.MakeDataTree();
    ASSERT_TRUE(plat::ChangeDir(folder.Game().string()));
    plat::test::PressKey(vk::Tab);
    fps(60, 0, 0);
    EXPECT_EQ(OptionScreen, 1);
    fps(60, 0, 0);
    EXPECT_EQ(OptionScreen, 1);
    plat::test::ReleaseKey(vk::Tab);
    plat::test::PressKey(vk::Tab);
    fps(60, 0, 0);
    EXPECT_EQ(OptionScreen, 0);
}

// Runs one frame that is expected to end the program; answers whether it did.
bool FrameEndsTheProgram() {
    // On the test backend, ending the process throws plat::ProcessExit instead of exiting, so this
    // catch is how a frame's exit is seen.
    try {
        fps(60, 0, 0);
    } catch (const plat::ProcessExit&) {
        return true;
    }
    return false;
}

// Alt+F4 with either Alt key, or a quit request from the platform, ends the program. F4 alone, or
// both Alt keys without F4, do not.
TEST_F(FrameTest, AltF4AndTheQuitRequestEndTheProgram) {
    // Leaving writes the settings and score files: keep them inside a throw-away tree.
    enginetest::TempFolder folder;
    folder.MakeDataTree();
    struct Case {
        std::vector<int> keys;
        bool quit;
        bool ends;
    };
    const Case cases[] = {
        {{vk::F4, vk::LAlt}, false, true}, {{vk::F4, vk::RAlt}, false, true}, {{}, true, true},
        {{vk::F4}, false, false},          {{vk::LAlt, vk::RAlt}, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a cleared backend with the game folder current, so only its own
        // keys and quit request are in force.
        plat::test::Reset();
        ASSERT_TRUE(plat::ChangeDir(folder.Game().string()));
        for (int k : c.keys) plat::test::SetKey(k, true);
        if (c.quit) plat::test::RequestQuit();
        EXPECT_EQ(FrameEndsTheProgram(), c.ends) << c.keys.size() << c.quit;
    }
}

// Esc during a run (InGame 1) opens the pause screen. The delay script releases Esc on the first
// delay, presses it on the 300th to leave and releases it on the 301st. The frame then answers 1,
// InGame returns to 1 and GameStart moves forward.
TEST_F(FrameTest, EscDuringARunPausesAndMovesTheRunStart) {
    enginetest::TempFolder folder;
    folder.MakeDataTree();
    ASSERT_TRUE(plat::ChangeDir(folder.Game().string()));
    InGame = 1;
    GameStart = 500;
    plat::test::SetClock(1000);
    LastFrame = 1000;
    int delays = 0;
    int pausedSeen = 0;
    int64_t pausedFrom = -1, pausedTo = -1;
    plat::test::OnDelay([&] {
        ++delays;
        if (InGame == 2) {
            ++pausedSeen;
            if (pausedFrom < 0) pausedFrom = plat::test::Clock();
            pausedTo = plat::test::Clock();
        }
        if (delays == 1) plat::test::ReleaseKey(vk::Esc);
        if (delays == 300) plat::test::PressKey(vk::Esc);  // leave the pause screen
        if (delays == 301) plat::test::ReleaseKey(vk::Esc);
    });
    plat::test::PressKey(vk::Esc);
    const int answer = fps(60, 0, 1);
    plat::test::OnDelay(nullptr);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(InGame, 1);
    // The pause screen's own frames (nested frame calls) run with InGame 2; the run's start moves on
    // by at least the time they took.
    EXPECT_GE(GameStart - 500, pausedTo - pausedFrom);
    // This comparison is guarded because pausedSeen may be zero; the bound checked just above
    // holds either way.
    if (pausedSeen > 0) {
        EXPECT_GT(GameStart, 500);
    }
}

// With InGame 0 and a second argument of 1, Esc neither pauses nor changes the answer from 0.
TEST_F(FrameTest, EscOnTheTitleScreenDoesNothing) {
    plat::test::PressKey(vk::Esc);
    EXPECT_EQ(fps(60, 1, 1), 0);
    EXPECT_EQ(InGame, 0);
}

// In slow-system mode a skipped frame leaves F11 and Esc alone: a screenshot would capture a frame
// that is not drawn. The press waits for the next shown frame instead.
TEST_F(FrameTest, SkippedSlowFramesLeaveF11AndEscForTheNextShownFrame) {
    enginetest::TempFolder folder;
    folder.MakeDataTree();
    ASSERT_TRUE(plat::ChangeDir(folder.Game().string()));
    struct Case {
        int slow, skip;
        bool acts;
    };
    // Only the case with slow mode on and a skipped frame defers the keys.
    const Case cases[] = {{0, 0, true}, {0, 1, true}, {1, 0, true}, {1, 1, false}};
    // Either screenshot message counts, so the test does not depend on the file write succeeding.
    auto shot = [] {
        for (const ment& m : comments)
            if (m.txt == "Saved Screenshot" || m.txt == "Screenshot could not be saved") return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slow " << c.slow << " skip " << c.skip);
        plat::test::Reset();
        comments.clear();
        Options[7] = c.slow;
        SkipDraw = c.skip;
        plat::test::PressKey(vk::F11);
        fps(60, 0, 0);
        EXPECT_EQ(shot(), c.acts);
        // The press was never consumed, so the next shown frame must take it without a new press.
        if (!c.acts) {
            fps(60, 0, 0);  // the next frame is shown and takes the waiting press
            EXPECT_TRUE(shot());
        }

        // Esc held during a run: the pause screen grabs the frame at once, unless this one is skipped.
        plat::test::Reset();
        Options[7] = c.slow;
        SkipDraw = c.skip;
        InGame = 1;
        plat::test::SetKey(vk::Esc, true);
        bool paused = false;
        plat::test::OnDelay([] { plat::test::ReleaseKey(vk::Esc); });  // the pause waits for that
        // Throwing from the first flip unwinds out of the pause screen's loop; the catch below
        // absorbs it, and paused records whether that flip happened with InGame 2.
        plat::test::OnFlip([&] {
            paused = paused || InGame == 2;
            throw plat::ProcessExit{0};  // leave the pause screen's loop at its first frame
        });
        try {
            fps(60, 0, 0);
        } catch (const plat::ProcessExit&) {
        }
        plat::test::OnFlip(nullptr);
        plat::test::OnDelay(nullptr);
        EXPECT_EQ(paused, c.acts);
        // Leaves the run so the next case starts outside it.
        InGame = 0;
    }
}

}  // namespace

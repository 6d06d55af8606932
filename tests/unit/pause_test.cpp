// The pause screen's menu as a table of input sequences by frame.
#include <functional>
#include <map>
#include <vector>

#include "engine_fixture.h"
#include "engine/key_codes.h"
#include "engine/selftest.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/testing/test_backend.h"
#include "scores/scores.h"

namespace {

using enginetest::EngineTest;
namespace pt = plat::test;

constexpr int kEsc = vk::Esc, kUpArrow = vk::Up, kDownArrow = vk::Down, kSpace = vk::Space, kFire = vk::E;

struct Step {
    int frame;
    std::vector<int> press;
    std::vector<int> release;
};

struct PauseCase {
    const char* name;
    std::vector<int> heldOnEntry;
    std::vector<Step> steps;
    int answer;
};

class PauseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetDefaultKeys();
        UseFPS = 60;
        InGame = 2;
    }

    // The pause waits for Esc to be let go of before and after its frames; a player lets go after a
    // moment, which is a run of sleeps with no frame shown.
    void LetGoOfEscWhileWaiting() {
        pt::OnDelay([this] {
            if (++delaysSinceFlip_ > 30) pt::ReleaseKey(kEsc);
        });
    }
    void FrameShown() { delaysSinceFlip_ = 0; }

    int delaysSinceFlip_ = 0;

    // Runs PauseMe with the steps applied after the flip of each named frame.
    int RunPause(const PauseCase& c, int* frames = nullptr) {
        for (int k : c.heldOnEntry) pt::PressKey(k);
        int frame = 0;
        LetGoOfEscWhileWaiting();
        pt::OnFlip([&] {
            FrameShown();
            ++frame;
            for (const Step& s : c.steps) {
                if (s.frame != frame) continue;
                for (int k : s.release) pt::ReleaseKey(k);
                for (int k : s.press) pt::PressKey(k);
            }
            if (frame > 100) throw plat::ProcessExit{1};
        });
        const int answer = PauseMe();
        if (frames) *frames = frame;
        return answer;
    }
};

TEST_F(PauseTest, MenuAnswersFollowTheInputs) {
    const PauseCase cases[] = {
        {"Esc held on entry, then a fresh Esc on Continue", {kEsc}, {{3, {kEsc}, {}}}, 1},
        {"Down, Down wraps back to Continue", {}, {{2, {kDownArrow}, {}}, {3, {}, {kDownArrow}},
                                                   {4, {kDownArrow}, {}}, {5, {}, {kDownArrow}},
                                                   {7, {kSpace}, {}}}, 1},
        {"Up and Down together move up once, to Quit", {}, {{2, {kUpArrow, kDownArrow}, {}},
                                                            {3, {}, {kUpArrow, kDownArrow}},
                                                            {5, {kSpace}, {}}}, 99},
        {"Space on Quit", {}, {{2, {kDownArrow}, {}}, {3, {}, {kDownArrow}}, {5, {kSpace}, {}}}, 99},
        {"Esc with Quit selected", {}, {{2, {kDownArrow}, {}}, {3, {}, {kDownArrow}}, {5, {kEsc}, {}}}, 99},
        {"Fire held on entry chooses only after a fresh press", {kFire},
         {{4, {}, {kFire}}, {6, {kFire}, {}}}, 1},
        {"S steps down and Q chooses, as bound", {}, {{2, {vk::S}, {}}, {3, {}, {vk::S}}, {5, {vk::Q}, {}}}, 99},
        {"W steps up from Continue to Quit", {}, {{2, {vk::W}, {}}, {3, {}, {vk::W}}, {5, {kSpace}, {}}}, 99},
    };
    for (const PauseCase& c : cases) {
        SetUp();
        int frames = 0;
        EXPECT_EQ(RunPause(c, &frames), c.answer) << c.name;
        if (std::string(c.name).rfind("Fire held", 0) == 0) {
            EXPECT_EQ(frames, 7) << "the held fire key must not choose Continue at once";
        }
    }
}

// The Esc that opened the pause is let go of before its first frame, and the Esc that ends it before
// the run goes on: neither may reach the next screen as a fresh press. Between the two the pause
// reseeded the generator with its fixed seed every frame, so the run gets a seed from the clock.
TEST_F(PauseTest, EscIsLetGoOfOnBothSidesAndTheRunGetsAClockSeed) {
    pt::SetClock(123456);
    pt::PressKey(kEsc);
    LetGoOfEscWhileWaiting();
    int frame = 0;
    bool escAtFirstFrame = true;
    int64_t lastFrameAt = 0;
    pt::OnFlip([&] {
        FrameShown();
        if (++frame == 1) escAtFirstFrame = plat::KeyDown(kEsc);
        if (frame == 3) pt::PressKey(kEsc);
        lastFrameAt = pt::Clock();
        if (frame > 100) throw plat::ProcessExit{1};
    });
    EXPECT_EQ(PauseMe(), 1);
    EXPECT_EQ(frame, 3);
    EXPECT_FALSE(escAtFirstFrame);
    EXPECT_FALSE(plat::KeyDown(kEsc));
    EXPECT_GE(plat::RndSeed(), lastFrameAt);
    EXPECT_LE(plat::RndSeed(), pt::Clock());
}

TEST_F(PauseTest, DownFromQuitShowsNoHighlightForOneFrame) {
    // Frames: 3 Quit selected; a second Down at frame 5 shows neither row highlighted in frame 6.
    std::vector<int> yellowRows;  // per frame: how many menu rows were drawn yellow
    int yellow = 0;
    LetGoOfEscWhileWaiting();
    pt::OnFlip([&] {
        FrameShown();
        yellow = 0;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && (d.text == "Continue" || d.text == "Quit") &&
                d.r == 255 && d.g == 255 && d.b == 0)
                ++yellow;
        yellowRows.push_back(yellow);
        pt::ClearDrawCalls();
        const int frame = static_cast<int>(yellowRows.size());
        if (frame == 2) pt::PressKey(kDownArrow);
        if (frame == 3) pt::ReleaseKey(kDownArrow);
        if (frame == 5) pt::PressKey(kDownArrow);
        if (frame == 6) pt::ReleaseKey(kDownArrow);
        if (frame == 8) pt::PressKey(kEsc);
    });
    EXPECT_EQ(PauseMe(), 1);
    ASSERT_GE(yellowRows.size(), 8u);
    EXPECT_EQ(yellowRows[2], 1);  // frame 3: Quit
    EXPECT_EQ(yellowRows[5], 0);  // frame 6: neither
    EXPECT_EQ(yellowRows[6], 1);  // frame 7: Continue
}

// The scattered titles are drawn from the same seed every frame: they turn with the picture but
// keep their places and colours.
TEST_F(PauseTest, TheScatteredTitlesKeepTheirPlacesFromFrameToFrame) {
    struct Title {
        float x, y;
        int r, g, b;
        bool operator==(const Title&) const = default;
    };
    std::vector<std::vector<Title>> frames;
    LetGoOfEscWhileWaiting();
    pt::OnFlip([&] {
        FrameShown();
        frames.emplace_back();
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && d.text == GameName) frames.back().push_back({d.x, d.y, d.r, d.g, d.b});
        pt::ClearDrawCalls();
        if (frames.size() == 3) pt::PressKey(kEsc);
    });
    GameName = MakeGameName(GameWeek);
    EXPECT_EQ(PauseMe(), 1);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].size(), 180u);
    EXPECT_TRUE(frames[1] == frames[0]);
    EXPECT_TRUE(frames[2] == frames[0]);
}

TEST_F(PauseTest, TheGrabbedPictureIsReleasedWhenThePauseEnds) {
    LetGoOfEscWhileWaiting();
    pt::OnFlip([this] {
        FrameShown();
        pt::PressKey(kEsc);
    });
    EXPECT_EQ(PauseMe(), 1);
    int grabbed = 0;
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Grab && d.handle != 0) grabbed = d.handle;
    ASSERT_NE(grabbed, 0);
    // The picture under the menu is the grabbed frame, centred on the screen.
    int shown = 0;
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Image && d.handle == grabbed && d.x == VScrw / 2 && d.y == VScrh / 2) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(plat::ImageWidth(grabbed), 0) << "the grabbed image outlived the pause";
}

}  // namespace

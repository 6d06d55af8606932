// The engine self-test, driven through the real frame routine with frame times scripted on the
// virtual clock so that the frame-rate average follows a table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/key_codes.h"
#include "engine/selftest.h"
#include "engine/settings.h"
#include "platform/draw.h"
#include "platform/testing/test_backend.h"
#include "tests/unit/engine_fixture.h"
#include "tests/unit/test_files.h"

namespace {

namespace fs = std::filesystem;

// Steers the frame routine's running average toward a target per load step: at each frame's
// first pacing sleep it moves the clock so that the frame takes the time whose rate brings the
// average nearest the target. Also counts the test sprites of each frame before clearing them.
struct FrameScript {
    // The keys are load-step sprite counts (500, 1000, …). A step not listed aims at steady.
    std::map<int, int> targetAt;  // load step n → wanted average after its frames
    int steady = 64;
    int frames = 0;
    // The LastFrame value of the last frame counted. A frame that sleeps several times is counted
    // once, on the first sleep after LastFrame changes.
    int64_t seenLast = -1;
    std::vector<int> sprites;   // test sprites drawn per frame
    int visible = 0;            // test sprites not drawn black, transparent and at scale 4
    std::vector<plat::test::DrawCall> firstSlide;  // the logo draws of the first frame

    // Frames 0 to 29 are the logo slide and aim at steady. After that, each block of 8 frames
    // belongs to one step, n = 500×(block+1). For example, frame 46 gives 500×(16/8+1) = 1500.
    int Target() const {
        const int frame = frames - 1;
        if (frame < 30) return steady;
        const int n = 500 * ((frame - 30) / 8 + 1);
        auto it = targetAt.find(n);
        return it == targetAt.end() ? steady : it->second;
    }

    void OnDelay() {
        if (LastFrame != seenLast) {
            seenLast = LastFrame;
            ++frames;
            int count = 0;
            // Only image draws of CommonIcons are counted as test sprites. Any drawn with colour,
            // with alpha above zero or not at scale 4 adds to visible.
            for (const auto& d : plat::test::DrawCalls()) {
                if (d.kind != plat::test::DrawKind::Image) continue;
                if (d.handle == CommonIcons) {
                    ++count;
                    if (d.alpha != 0.0f || d.r + d.g + d.b != 0 || d.sx != 4.0f || d.sy != 4.0f)
                        ++visible;
                }
                // Every image draw of the first frame is kept, so the logo positions can be
                // checked.
                if (frames == 1) firstSlide.push_back(d);
            }
            sprites.push_back(count);
            // Clearing the calls keeps each frame's count to its own draws.
            plat::test::ClearDrawCalls();
        }
        const int target = Target();
        int64_t bestTime = 15;
        int bestGap = 1 << 30;
        // Models the routine's next average as (1000/ms + 2×frameavg)/3 in integer arithmetic and
        // picks the frame time from 15 to 1000 ms that lands nearest the target, keeping the
        // shortest time on a tie. With frameavg 64 and target 64, 15 ms gives (66+128)/3 = 64.
        for (int64_t ms = 15; ms <= 1000; ++ms) {
            const int next = static_cast<int>((1000 / ms + 2 * static_cast<int64_t>(frameavg)) / 3);
            const int gap = std::abs(next - target);
            if (gap < bestGap) {
                bestGap = gap;
                bestTime = ms;
            }
        }
        // The clock only moves forward, so a frame that already ran longer keeps its length.
        if (plat::test::Clock() < LastFrame + bestTime) plat::test::SetClock(LastFrame + bestTime);
    }
};

using testfiles::ReadLines;

class SelfTestTest : public enginetest::FreshGlobalsTest {
protected:
    void SetUp() override { Prepare(); }
    void TearDown() override { Cleanup(); }

    // Called once per case as well as in SetUp, so every case starts from reset globals, zeroed
    // budgets, a new display and images, and a fresh log in a new folder.
    void Prepare() {
        enginetest::ResetAllGlobals();
        SetDefaultOptions();
        plat::OpenDisplay(1280, 960, 0, 60);
        VScrw = 1280;
        VScrh = 960;
        plat::SetVirtualResolution(VScrw, VScrh);
        logo = plat::CreateImage(32, 32, 1, 0);
        VanLogo = plat::CreateImage(32, 32, 1, 0);
        CommonIcons = plat::CreateImage(16, 16, 1, 0);
        for (int& d : DrawMax) d = 0;
        // The first frame's time is measured from this moment.
        LastFrame = plat::test::Clock();
        frameavg = FramesPerSec = 0;
        DebugMode = 1;
        folder_ = std::make_unique<enginetest::TempFolder>();
        log_ = folder_->Root() / "Debug.txt";
        OpenDebugLog(log_.string());
    }
    // The log is closed before its folder is deleted.
    void Cleanup() {
        CloseDebugLog();
        folder_.reset();
    }

    // Closes the log so that everything written is read back, then returns the lines from the
    // first one equal to first through to the end. The test fails if no line matches.
    std::vector<std::string> LogFrom(const std::string& first) {
        CloseDebugLog();
        std::vector<std::string> lines = ReadLines(log_);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == first) return {lines.begin() + static_cast<long>(i), lines.end()};
        ADD_FAILURE() << "no line " << first;
        return {};
    }

    std::unique_ptr<enginetest::TempFolder> folder_;
    fs::path log_;
};

// calls = 30 + 8×steps. 350 is 40 steps, so the steady run reaches 20000 sprites; 70 is 5 steps,
// so the run stops at 2500. DrawMax[1], [2] and [3] hold the main, glow and particle budgets.
TEST_F(SelfTestTest, BudgetsFromScriptedFrameRates) {
    struct Case {
        const char* name;
        bool slowAtStart;
        std::map<int, int> targets;
        int calls;  // frame-routine calls: 30 slide frames + 8 per load step
        int main, glow, particles;
        int useFps, slowMode;
        int loggedMain, loggedParticles;
    };
    const Case cases[] = {
        {"steady 64 runs to 20000", false, {}, 350, 13999, 100, 6000, 60, 0, 13999, 6000},
        {"58 after 2500 stops there", false, {{2500, 58}}, 70, 1749, 100, 750, 60, 0, 1749, 750},
        {"57 after 1000 gives lower limits", false, {{1000, 57}}, 46, 1000, 100, 250, 30, 1, 0, 0},
        {"57 after 500 is not judged", false, {{500, 57}}, 350, 13999, 100, 6000, 60, 0, 13999,
         6000},
        {"best 1000 turns slow mode on", false, {{1500, 57}}, 54, 1000, 100, 300, 30, 1, 699, 300},
        {"best 1500 keeps full rate", false, {{2000, 57}}, 62, 1049, 100, 450, 60, 0, 1049, 450},
        {"slow mode at start aims at 30", true, {}, 350, 13999, 100, 6000, 30, 1, 13999, 6000},
        {"slow mode threshold 28 holds", true, {{1500, 28}}, 54, 1049, 100, 450, 30, 1, 1049, 450},
        {"slow mode below 28 stops", true, {{1500, 27}}, 54, 1000, 100, 300, 30, 1, 699, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare();
        // Options[7] is both set here and checked afterwards as c.slowMode.
        Options[7] = c.slowAtStart ? 1 : 0;
        FrameScript script;
        script.targetAt = c.targets;
        // The script runs at every pacing sleep of the backend.
        plat::test::OnDelay([&script] { script.OnDelay(); });

        AimFor(60, 4);
        // The hook captures script by reference, so it is removed before script goes out of scope.
        plat::test::OnDelay(nullptr);

        EXPECT_EQ(script.frames, c.calls);
        EXPECT_EQ(DrawMax[1], c.main);
        EXPECT_EQ(DrawMax[2], c.glow);
        EXPECT_EQ(DrawMax[3], c.particles);
        EXPECT_EQ(UseFPS, c.useFps);
        EXPECT_EQ(Options[7], c.slowMode);
        // DebugMode was set to 1 by Prepare.
        EXPECT_EQ(DebugMode, 0);

        const int aim = c.slowAtStart ? 30 : 60;
        std::vector<std::string> want = {
            "Test Complete",
            "",
            "Engine Test Results",
            "",
            "\tMaximum Sprites Allowed for " + std::to_string(aim) + " Frames Per Second",
            "\tMain sprites : " + std::to_string(c.loggedMain),
            "\tGlowy Sprites : 0",
            "\tParticles : " + std::to_string(c.loggedParticles),
            "",
        };
        // The lower-limits line appears only when the rate falls back to 30.
        if (c.useFps == 30) want.push_back("Settings Overwritten, Set to Default Lower Limits at 30fps.");
        want.push_back("");
        // head[1] is the line after the start line. It is expected to show 30 as the aim when slow
        // mode is on from the start.
        std::vector<std::string> head = LogFrom("Starting Engine Test");
        ASSERT_GE(head.size(), 2u);
        EXPECT_EQ(head[1], "Aiming for " + std::to_string(aim) + ",4");
        EXPECT_EQ(LogFrom("Test Complete"), want);
        EXPECT_EQ(script.visible, 0);
        Cleanup();
    }
}

// A target of 50 at 2000 ends the run after four steps: 30 slide frames plus 4×8. Step k draws
// 500×(k+1)+1 test sprites, and the slide frames draw none.
TEST_F(SelfTestTest, LogosSlideInAndEachLoadStepDrawsNPlusOneTransparentSprites) {
    FrameScript script;
    script.targetAt = {{2000, 50}};
    plat::test::OnDelay([&script] { script.OnDelay(); });
    AimFor(60, 4);
    plat::test::OnDelay(nullptr);

    ASSERT_EQ(script.frames, 30 + 4 * 8);
    EXPECT_EQ(script.visible, 0);
    for (int f = 0; f < 30; ++f) EXPECT_EQ(script.sprites[f], 0) << "slide frame " << f;
    for (int step = 0; step < 4; ++step)
        for (int f = 0; f < 8; ++f)
            EXPECT_EQ(script.sprites[30 + step * 8 + f], 500 * (step + 1) + 1)
                << "step " << step << " frame " << f;

    // First slide frame: e = 1/15 − 1, the engine's logo left of the screen, the site's right.
    ASSERT_EQ(script.firstSlide.size(), 2u);
    // e is negative, so 1280×0.3×e puts the engine's logo left of the screen, and 1280 minus that
    // puts the site's logo past the right edge.
    const float e = 500.0f / 500.0f / 15.0f - 1.0f;
    EXPECT_EQ(script.firstSlide[0].handle, logo);
    EXPECT_NEAR(script.firstSlide[0].x, 1280 * 0.3f * e, 0.01);
    // 288 is 0.3×960 and 672 is 0.7×960.
    EXPECT_NEAR(script.firstSlide[0].y, 288, 0.01);
    EXPECT_EQ(script.firstSlide[0].sx, 1.5f);
    EXPECT_EQ(script.firstSlide[1].handle, VanLogo);
    EXPECT_NEAR(script.firstSlide[1].x, 1280 - 1280 * 0.3f * e, 0.01);
    EXPECT_NEAR(script.firstSlide[1].y, 672, 0.01);
    // Test sprites are drawn around the budget, which stays as the result left it.
    EXPECT_EQ(DrawMax[1], 1049);
}

// F12 stays live in the test's frames; the overlay it opens goes away when the test ends.
TEST_F(SelfTestTest, AnOverlayOpenedDuringTheTestIsClosedAtItsEnd) {
    FrameScript script;
    script.targetAt = {{1000, 50}};
    bool shown = false;
    plat::test::OnDelay([&] {
        script.OnDelay();
        // Frame 35 is index 34, which falls in the first load step (indices 30 to 37). The key is
        // released on the next frame.
        if (script.frames == 35) plat::test::PressKey(vk::F12);
        if (script.frames == 36) plat::test::ReleaseKey(vk::F12);
        shown = shown || DebugMode == 1;
    });
    AimFor(60, 4);
    plat::test::OnDelay(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(DebugMode, 0);
}

}  // namespace

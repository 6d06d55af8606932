// Screenshot names and saving, and the exit's waits, on the test backend.
#include <filesystem>

#include "engine/key_codes.h"
#include "engine_fixture.h"
#include "platform/input.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"
#include "platform/testing/test_backend.h"

namespace {

using enginetest::EngineTest;
using enginetest::TempFolder;
namespace pt = plat::test;
namespace fs = std::filesystem;

TEST(SFW, RemovesTheCharactersFileSystemsReject) {
    EXPECT_EQ(SFW("a#b'c,d`e.f\\g/h:i|j*k?l\"m"), "abcdefghijklm");
    EXPECT_EQ(SFW(" (x_y) [z] "), " (x_y) [z] ");
    EXPECT_EQ(SFW(""), "");
}

class ScreenshotTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_.MakeDataTree();
        plat::ChangeDir(folder_.Game().string());
        pt::SetDateTime("13 Dec 2026", "22:03:05");
        MyScrw = 1024;
        MyScrh = 768;
        plat::OpenDisplay(1024, 768, 0, 60);
    }
    TempFolder folder_;
};

TEST_F(ScreenshotTest, SavesInTheDataFolderUnderTheTitleDateAndTime) {
    SaveScreenshot();
    const fs::path shot = folder_.Data() / "Fenwixs Drubble (Screenshot_13 Dec 2026_220305).png";
    ASSERT_TRUE(fs::exists(shot));
    const plat::Pixmap saved = plat::LoadPixmapPNG(shot.string());
    EXPECT_EQ(saved.Width(), 1024);
    EXPECT_EQ(saved.Height(), 768);
    EXPECT_TRUE(fs::equivalent(plat::CurrentDir(), folder_.Game())) << "the game folder is current again";
    ASSERT_FALSE(comments.empty());
    EXPECT_EQ(comments.back().txt, "Saved Screenshot");
    // The notice stands on screen while the file is written, drawn after the picture was taken.
    int grab = -1, notice = -1;
    const auto& calls = pt::DrawCalls();
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        if (calls[i].kind == pt::DrawKind::Grab && grab < 0) grab = i;
        if (calls[i].kind == pt::DrawKind::Text && calls[i].text == "Saving Screenshot") notice = i;
    }
    ASSERT_GE(grab, 0);
    EXPECT_GT(notice, grab);
    EXPECT_EQ(pt::FlipCount(), 1);
}

TEST_F(ScreenshotTest, ASecondShotInTheSameSecondKeepsTheFirst) {
    SaveScreenshot();
    SaveScreenshot();
    EXPECT_TRUE(fs::exists(folder_.Data() / "Fenwixs Drubble (Screenshot_13 Dec 2026_220305).png"));
    EXPECT_TRUE(fs::exists(folder_.Data() / "Fenwixs Drubble (Screenshot_13 Dec 2026_220305_2).png"));
}

TEST_F(ScreenshotTest, AFailedSaveIsReportedAsFailed) {
    OpenDebugLog((folder_.Data() / "Debug.txt").string());
    plat::CloseDisplay();
    pt::Reset();  // no display: nothing to grab, so nothing can be saved
    pt::SetDateTime("13 Dec 2026", "22:03:05");
    MyScrw = MyScrh = 0;
    SaveScreenshot();
    CloseDebugLog();
    const std::string log = TempFolder::ReadBytes(folder_.Data() / "Debug.txt");
    EXPECT_NE(log.find("\r\n\tScreenshot\r\n\tGrabbing Screenshot\r\n"
                       "\tSaving Screenshot : Fenwixs Drubble (Screenshot_13 Dec 2026_220305).png\r\n"
                       "\tSaved Screenshot 0\r\n\r\n"),
              std::string::npos)
        << log;
    ASSERT_FALSE(comments.empty());
    EXPECT_NE(comments.back().txt, "Saved Screenshot");
}

class FinishTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_.MakeDataTree();
        plat::ChangeDir(folder_.Game().string());
        SetDefaultOptions();
        SetDefaultKeys();
        OpenDebugLog((folder_.Data() / "Debug.txt").string());
    }
    // Runs Finish until the process would end; answers the clock at that moment.
    int64_t RunFinish() {
        const int64_t start = pt::Clock();
        try {
            Finish();
        } catch (const plat::ProcessExit& e) {
            EXPECT_EQ(e.code, 0);
        }
        return pt::Clock() - start;
    }
    TempFolder folder_;
};

TEST_F(FinishTest, WithNothingHeldOnePassThenWaitsForAPress) {
    int delays = 0;
    pt::OnDelay([&] {
        if (++delays == 1) pt::PressKey(vk::Return);  // the player presses Return after the first pass
    });
    plat::HideMouse();  // as start-up leaves it
    const int64_t took = RunFinish();
    EXPECT_EQ(delays, 1);
    EXPECT_EQ(took, 16);
    EXPECT_TRUE(fs::exists(folder_.Data() / "Setup.ini"));
    const std::string log = TempFolder::ReadBytes(folder_.Data() / "Debug.txt");
    EXPECT_NE(log.find("Closing Up\r\n\r\nBye!\r\n\r\nPlay again, soon!!\r\n"), std::string::npos);
    EXPECT_TRUE(pt::MouseVisible());
    // The scores of the session are on disk too, and the thank-you screen was shown before the wait.
    EXPECT_TRUE(fs::exists(folder_.Game() / "nuscores.dat"));
    EXPECT_EQ(pt::FlipCount(), 1);
    int lines = 0;
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Text && (d.text == "Thanks for Playing" || d.text == "Feedback is King")) ++lines;
    EXPECT_EQ(lines, 2);
}

TEST_F(FinishTest, AKeyHeldThroughoutGivesUpAfter120Passes) {
    pt::PressKey(vk::Space);
    EXPECT_EQ(RunFinish(), 120 * 16);
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        SetUp();
        pt::SetMouseButton(button, true);
        int delays = 0;
        // Should the button not count, the press wait would go on for ever: a key ends it.
        pt::OnDelay([&] {
            if (++delays == 500) pt::PressKey(vk::Return);
        });
        EXPECT_EQ(RunFinish(), 120 * 16);
        pt::OnDelay(nullptr);
    }
}

TEST_F(FinishTest, TheQuitRequestCountsAsInput) {
    pt::RequestQuit();
    EXPECT_EQ(RunFinish(), 120 * 16) << "a quit request is held input: it ends the press wait at once";
}

}  // namespace

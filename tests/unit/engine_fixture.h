// A fresh test backend and fresh engine globals for every test, and a throw-away data tree.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "audio/music_tables.h"
#include "audio/sfx.h"
#include "engine/debug_log.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "engine/input.h"
#include "engine/program.h"
#include "engine/screens.h"
#include "engine/selftest.h"
#include "engine/settings.h"
#include "engine/settings_panel.h"
#include "game/images.h"
#include "game/run_state.h"
#include "game/world.h"
#include "platform/files.h"
#include "platform/testing/test_backend.h"
#include "scores/scores.h"
#include "tests/unit/test_files.h"

namespace enginetest {

// Every subsystem gives its own globals back to their load values (what the program has before
// start-up runs) in one Reset...Globals() function written beside them. This is the one place that
// calls them all, before every test of every fixture below, so no test can see what an earlier one
// in the same process left behind (./check runs the unit tests shuffled in one process to catch
// that). A subsystem that adds globals adds its reset function beside them and one line here.
inline void ResetAllGlobals() {
    plat::test::Reset();
    CloseDebugLog();
    ResetFrameGlobals();
    ResetDrawGlobals();
    ResetSettingsGlobals();
    ResetDisplayGlobals();
    ResetInputGlobals();
    ResetTitleGlobals();
    ResetProgramGlobals();
    ResetSelfTestGlobals();
    ResetPanelGlobals();
    ResetSfxGlobals();
    ResetMusicGlobals();
    ResetWorldGlobals();
    ResetGameImageGlobals();
    ResetRunGlobals();
    ResetScoreGlobals();
}

// The name earlier tests use.
inline void ResetEngineGlobals() { ResetAllGlobals(); }

// The base of every unit-test fixture that touches the program's globals or the test backend.
class FreshGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAllGlobals(); }
    void TearDown() override {
        CloseDebugLog();
        plat::test::Reset();
    }
};

// Engine tests need nothing more than fresh globals.
class EngineTest : public FreshGlobalsTest {};

// A temporary folder that is current while the object lives: the application folder of a test.
// MakeDataTree() adds "Files/" and the per-game folder, as the game's own tree has them.
class TempFolder {
public:
    TempFolder() : previous_(plat::CurrentDir()) {
        static std::atomic<int> counter{0};
        outer_ = testfiles::UniqueTempPath("unit-" + std::to_string(counter++));
        // One level down, so that even a stray write to a parent folder stays in the throw-away tree.
        root_ = outer_ / "app";
        std::filesystem::remove_all(outer_);
        std::filesystem::create_directories(root_);
        plat::ChangeDir(root_.string());
    }
    ~TempFolder() {
        plat::ChangeDir(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(outer_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Data() const { return root_ / "Files"; }
    std::filesystem::path Game() const { return Data() / GameFolder(GameWeek); }
    void MakeDataTree() const { std::filesystem::create_directories(Game()); }

    // The whole file as bytes, or "" when it does not exist.
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    std::string previous_;
    std::filesystem::path outer_;
    std::filesystem::path root_;
};

// A screen test: a throw-away data tree with the game folder current (as between the game's
// operations), the default keys and settings, and the frame rate the screens pass to fps.
class ScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_.MakeDataTree();
        plat::ChangeDir(folder_.Game().string());
        SetDefaultKeys();
        SetDefaultOptions();
        UseFPS = 60;
    }

    TempFolder folder_;
};

}  // namespace enginetest

// A fresh test backend and fresh engine globals for every test, and a throw-away data tree.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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
#include "platform/files.h"
#include "platform/testing/test_backend.h"

namespace enginetest {

// The globals of engine/ back to their load values (what the program has before start-up runs).
inline void ResetEngineGlobals() {
    CloseDebugLog();
    comments.clear();
    LastFrame = 0;
    Frametook = 0;
    frameavg = FramesPerSec = 0;
    SkipDraw = 0;
    fc = 0;
    DebugMode = 1;
    OptionScreen = 0;
    InGame = 0;
    GameStart = 0;
    mx = my = wx = wy = 0;

    std::fill(std::begin(DrawMax), std::end(DrawMax), 0);
    std::fill(std::begin(DrawCount), std::end(DrawCount), 0);
    GradR = AimGradR = 1.0f;
    GradG = AimGradG = 0.0f;
    GradB = AimGradB = 0.2f;

    std::fill(std::begin(Options), std::end(Options), 0);
    std::fill(std::begin(KeyV), std::end(KeyV), 0);

    std::fill(std::begin(Font), std::end(Font), 0);
    std::fill(std::begin(Fontb), std::end(Fontb), 0);
    CommonIconsF = CommonIcons = logo = VanLogo = BadgeGet = BadgeIcons = 0;
    MyScrw = 800;
    MyScrh = 600;
    VScrw = 1280;
    VScrh = 960;

    StickCount = 0;
    for (int i = 0; i < 5; ++i) {
        Stick[i].clear();
        StickBut[i] = StickHat[i] = StickOn[i] = 0;
        StickX[i] = StickY[i] = StickZ[i] = StickU[i] = StickV[i] = StickR[i] = 0;
    }
    AvailablePlayers = 4;
    MouseInput = 0;

    for (auto& line : Credit) line.clear();
    credits = 1;

    IsOnline = 0;
    optin = -300;
    MyName = "Player";
    RegName.clear();
    RegPass.clear();
    GameBadges = 0;
    std::fill(std::begin(MyBest), std::end(MyBest), 0);
    MyBestCreated = false;
    GameName.clear();
    AuxDrivers.clear();
}

// Every test starts from a fresh backend and the engine's load values.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::test::Reset();
        ResetEngineGlobals();
    }
    void TearDown() override {
        CloseDebugLog();
        plat::test::Reset();
    }
};

// A temporary folder that is current while the object lives: the application folder of a test.
// MakeDataTree() adds "Files/" and the per-game folder, as the game's own tree has them.
class TempFolder {
public:
    TempFolder() : previous_(plat::CurrentDir()) {
        static std::atomic<int> counter{0};
        outer_ = std::filesystem::temp_directory_path() /
                 ("drubble-unit-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                  std::to_string(counter++));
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

// Display set-up and shared assets on the test backend: the mode list, the full-screen fall-back,
// the virtual screen, the font table, the loading log, the jingle and the crash flag.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/sfx.h"
#include "engine/debug_log.h"
#include "engine/display.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "engine/settings.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"
#include "platform/testing/test_backend.h"
#include "tests/unit/engine_fixture.h"
#include "tests/unit/test_files.h"

namespace {

namespace fs = std::filesystem;
using plat::DisplayMode;

using testfiles::ReadLines;

// Writes a blank w × h pixmap as a PNG and asserts that the save worked. An ASSERT inside a void
// helper only returns from the helper, so the calling test goes on after a failed write.
void WritePng(const fs::path& path, int w, int h) {
    ASSERT_TRUE(plat::SavePixmapPNG(plat::Pixmap(w, h), path.string(), 1));
}

// Used for every sound file a test needs, including the "open.ogg" jingle, because the test
// backend only checks that the file exists.
void WriteWav(const fs::path& path) { testfiles::WriteSilentWav(path); }

// A data folder with "Common/" and the per-game folder, the latter current, and a fresh log.
class DisplayTest : public enginetest::FreshGlobalsTest {
protected:
    // Records the starting directory before Prepare changes into the game folder, so TearDown can
    // go back there after the temporary tree is gone.
    void SetUp() override {
        home_ = plat::CurrentDir();
        Prepare();
    }
    void TearDown() override {
        Cleanup();
        plat::ChangeDir(home_);
    }

    // Table-driven tests call Cleanup then Prepare for each case, so every case starts with reset
    // globals, a new data tree, an empty display-opening record and a new log.
    void Prepare() {
        enginetest::ResetAllGlobals();
        // Defaults are applied after the reset, so Options starts at the defaults and not at
        // zeros.
        SetDefaultOptions();
        folder_ = std::make_unique<enginetest::TempFolder>();
        folder_->MakeDataTree();
        root_ = folder_->Root();
        common_ = folder_->Data() / "Common";
        game_ = folder_->Game();
        // create_directories does nothing if the folder already exists. Tests that delete Common
        // remove it after this point.
        fs::create_directories(common_);
        // A failed ASSERT here only leaves Prepare, and the test body still runs. The expected
        // result is that the game folder is current, as InGameFolder checks.
        ASSERT_TRUE(plat::ChangeDir(game_.string()));
        // The log sits at the temp root, outside Common and the game folder, so deleting either
        // folder leaves it in place.
        OpenDebugLog((root_ / "Debug.txt").string());
        // Frames of 40 ms: the self-test inside each load judges the machine slow at once.
        LastFrame = plat::test::Clock();
        // The hook reads LastFrame each time it fires, so it follows whatever value the engine
        // stores there. For example, with LastFrame at 1000 and the clock at 1010, the clock jumps
        // to 1040. Clearing the draw calls on every delay keeps the record to the current frame.
        plat::test::OnDelay([] {
            plat::test::ClearDrawCalls();
            if (plat::test::Clock() < LastFrame + 40) plat::test::SetClock(LastFrame + 40);
        });
    }
    // The hooks are removed first, because some tests install OnFlip lambdas that capture their
    // own locals by reference. The log is closed before the folder holding it is released.
    void Cleanup() {
        plat::test::OnDelay(nullptr);
        plat::test::OnFlip(nullptr);
        CloseDebugLog();
        folder_.reset();
        plat::ChangeDir(home_);
    }

    // Closing the log first makes sure every line written so far is in the file. Call it after the
    // steps whose lines are checked.
    std::vector<std::string> Log() {
        CloseDebugLog();
        return ReadLines(root_ / "Debug.txt");
    }

    // Whether `want` appears in `lines` in this order (other lines may come between).
    static bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
        // A greedy subsequence match. For lines {"a","x","b"}, want {"a","b"} reaches at == 2 and
        // is true, but want {"b","a"} is false. An empty want is always true.
        size_t at = 0;
        for (const std::string& line : lines)
            if (at < want.size() && line == want[at]) ++at;
        return at == want.size();
    }

    bool InGameFolder() {
        // The error_code overload makes a missing path return false instead of throwing.
        std::error_code ec;
        return fs::equivalent(fs::path(plat::CurrentDir()), game_, ec);
    }

    std::string home_;
    std::unique_ptr<enginetest::TempFolder> folder_;
    fs::path root_, common_, game_;
};

// Each case gives the offered modes and the requested size and mode. It checks the opened display,
// the virtual screen, the widescreen flag in Options[2], the 1-based list index in Options[4] and
// the list size MostResses.
TEST_F(DisplayTest, ModeListVirtualScreenAndRequestedSize) {
    struct Case {
        const char* name;
        std::vector<DisplayMode> modes;
        // wantW and wantH go into Options[5] and Options[6]. fullscreen goes into Options[1].
        // scrW, scrH and depth are what must be opened; depth is 0 for a window.
        int wantW, wantH, fullscreen;
        int scrW, scrH, depth;
        // vw and vh are the virtual screen. wide is the expected Options[2]. index is the expected
        // Options[4], where 0 means the size is not in the list. listed is the expected
        // MostResses.
        int vw, vh, wide, index, listed;
        const char* wideLine;  // nullptr: no widescreen line
    };
    // Traced examples follow. In the 16:10 case, 1280 × 1024 is 5:4 and is left out, so two sizes
    // are listed and 1280 × 800 is entry 2, with a 1440 × 900 virtual screen. In the case where
    // the size is not offered, only 1920 × 1080 is listed and the fallback 800 × 600 is not, so
    // the index is 0.
    const std::vector<Case> cases = {
        {"16:10 window",
         {{800, 600, 32, 60}, {1280, 800, 32, 60}, {1280, 1024, 32, 60}},
         1280, 800, 0, 1280, 800, 0, 1440, 900, 1, 2, 2, "\tWidescreen mode B (10:16)!"},
        {"16:9 full screen at 32 bits",
         {{1920, 1080, 32, 60}, {1920, 1080, 16, 60}},
         1920, 1080, 1, 1920, 1080, 32, 1600, 900, 1, 1, 1, "\tWidescreen mode!"},
        {"1366 x 768 counts as 16:9",
         {{1366, 768, 32, 60}, {1024, 768, 32, 60}},
         1366, 768, 0, 1366, 768, 0, 1600, 900, 1, 1, 2, "\tWidescreen mode!"},
        {"4:3",
         {{640, 480, 32, 60}, {1024, 768, 32, 60}},
         1024, 768, 0, 1024, 768, 0, 1280, 960, 0, 2, 2, nullptr},
        {"5:4 is never listed: previous size stays",
         {{800, 600, 32, 60}, {1280, 1024, 32, 60}},
         1280, 1024, 0, 800, 600, 0, 1280, 960, 0, 1, 1, nullptr},
        {"size not offered and previous size not listed",
         {{1920, 1080, 32, 60}},
         1280, 720, 0, 800, 600, 0, 1280, 960, 0, 0, 1, nullptr},
        {"one size at two depths and two rates is listed once",
         {{1024, 768, 32, 60}, {1024, 768, 16, 60}, {1024, 768, 32, 75}, {1024, 768, 16, 75},
          {1600, 1200, 32, 60}},
         1600, 1200, 0, 1600, 1200, 0, 1280, 960, 0, 2, 2, nullptr},
        {"degenerate sizes are ignored",
         {{0, 0, 32, 60}, {-16, -9, 32, 60}, {800, 600, 32, 60}},
         0, 0, 0, 800, 600, 0, 1280, 960, 0, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cleanup();
        Prepare();
        plat::test::SetDisplayModes(c.modes);
        Options[1] = c.fullscreen;
        Options[3] = 2;  // the file may ask for another engine; the display always runs OpenGL
        // An out-of-range index shows that ChangeRes rewrites Options[4] from the list lookup
        // instead of trusting the stored value.
        Options[4] = 77;
        Options[5] = c.wantW;
        Options[6] = c.wantH;

        ChangeRes();

        EXPECT_EQ(MyScrw, c.scrW);
        EXPECT_EQ(MyScrh, c.scrH);
        // The size that was actually used is written back to Options[5] and Options[6], replacing
        // the request.
        EXPECT_EQ(Options[5], c.scrW);
        EXPECT_EQ(Options[6], c.scrH);
        EXPECT_EQ(Options[4], c.index);
        // Index 0 means the size is not in the table, so there is no entry to compare.
        if (c.index > 0) {
            EXPECT_EQ(ResolutionW[c.index], c.scrW);
            EXPECT_EQ(ResolutionH[c.index], c.scrH);
        }
        EXPECT_EQ(MostResses, c.listed);
        EXPECT_EQ(VScrw, c.vw);
        EXPECT_EQ(VScrh, c.vh);
        EXPECT_EQ(plat::VirtualWidth(), c.vw);
        EXPECT_EQ(Options[2], c.wide);
        EXPECT_EQ(Options[3], 0);
        // Exactly one opening in every case: a window, or a full screen whose first depth works,
        // needs no retry.
        ASSERT_EQ(plat::test::DisplayOpenings().size(), 1u);
        const auto& opened = plat::test::DisplayOpenings()[0];
        EXPECT_EQ(opened.width, c.scrW);
        EXPECT_EQ(opened.height, c.scrH);
        EXPECT_EQ(opened.depth, c.depth);
        EXPECT_EQ(opened.hertz, 60);
        EXPECT_TRUE(InGameFolder());

        // For example, "\tResolution : 1920x1080,32". A window logs depth 0.
        const std::string resolution = "\tResolution : " + std::to_string(c.scrW) + "x" +
                                       std::to_string(c.scrH) + "," + std::to_string(c.depth);
        std::vector<std::string> want = {"", "-=-=-=-=-=-=-=-=-=-=-=-=-=-",
                                         "Applying Graphical Settings", "\tUsing OpenGL Driver",
                                         resolution};
        if (c.wideLine) want.push_back(c.wideLine);
        want.push_back("Loading : Common Objects");
        want.push_back("Sounds loaded");
        want.push_back("-=-=-=-=-=-=-=-=-=-=-=-=-=-");
        const std::vector<std::string> log = Log();
        EXPECT_TRUE(InOrder(log, want));
        ASSERT_GE(log.size(), 6u);
        EXPECT_EQ(log[4], resolution);
        EXPECT_EQ(log[5], c.wideLine ? std::string(c.wideLine) : std::string());
    }
}

// 2600 distinct 4:3 sizes (16i × 12i) are offered. Only kMaxResses entries are kept, and the last
// kept entry, ResolutionW[kMaxResses] = 16 × kMaxResses, shows they keep their offered order from
// index 1.
TEST_F(DisplayTest, ModeTableStopsAt2499Entries) {
    std::vector<DisplayMode> modes;
    for (int i = 1; i <= 2600; ++i) modes.push_back({16 * i, 12 * i, 32, 60});
    plat::test::SetDisplayModes(modes);
    BuildModeList();
    EXPECT_EQ(MostResses, kMaxResses);
    EXPECT_EQ(ResolutionW[kMaxResses], 16 * kMaxResses);
}

TEST_F(DisplayTest, FullScreenTries32Then24Then16ThenAWindow) {
    struct Case {
        std::vector<int> depths;
        int want;
    };
    // Each case lists the full-screen depths offered at 1280 × 960, and the depth that must be
    // opened. For example, {16, 24} gives 24, and no full-screen depth gives 0, which is a window.
    const Case cases[] = {{{16, 24, 32}, 32}, {{16, 24}, 24}, {{16}, 16}, {{}, 0}};
    const std::string message = "Can't set to fullscreen in this resolution.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        Cleanup();
        Prepare();
        // The size is listed for a window in any case.
        std::vector<DisplayMode> modes = {{1280, 960, 0, 60}};
        for (int d : c.depths) modes.push_back({1280, 960, d, 60});
        plat::test::SetDisplayModes(modes);
        Options[1] = 1;
        Options[5] = 1280;
        Options[6] = 960;

        ChangeRes();

        ASSERT_EQ(plat::test::DisplayOpenings().size(), 1u);
        EXPECT_EQ(plat::test::DisplayOpenings()[0].depth, c.want);
        // Options[1] keeps the full-screen request even when a window was opened.
        EXPECT_EQ(Options[1], 1);
        // The message must appear exactly once with c equal to 1 when the window fallback happens,
        // and never otherwise.
        int shown = 0;
        for (const ment& m : comments)
            if (m.txt == message && m.c == 1) ++shown;
        EXPECT_EQ(shown, c.want == 0 ? 1 : 0);
        EXPECT_TRUE(InOrder(Log(), {"\tResolution : 1280x960," + std::to_string(c.want)}));
    }
}

// The main font file switches above a width of 800, and the size tables switch below 600 and at
// 900. Narrower displays get larger point sizes (36 at 599 against 24 at 900). The last four sizes
// are the same at every width.
TEST_F(DisplayTest, FontSizesAndFilesByDisplayWidth) {
    const std::vector<int> big = {24, 16, 16, 20, 96, 72, 32, 32, 14, 112, 96, 32, 20};
    const std::vector<int> mid = {28, 22, 22, 24, 115, 86, 38, 38, 16, 112, 96, 32, 20};
    const std::vector<int> small = {36, 32, 32, 30, 144, 108, 48, 48, 21, 112, 96, 32, 20};
    const std::vector<int> bigB = {8, 12, 18, 24, 32, 40, 52, 64, 96};
    const std::vector<int> midB = {9, 14, 21, 28, 38, 48, 62, 76, 115};
    const std::vector<int> smallB = {12, 18, 27, 36, 48, 60, 78, 96, 144};
    struct Case {
        int width;
        const char* main;
        // References to the vectors above are valid because the cases live in the same scope.
        const std::vector<int>& fonts;
        const std::vector<int>& fontb;
    };
    const Case cases[] = {
        {599, "SVBasicManual.ttf", small, smallB}, {600, "SVBasicManual.ttf", mid, midB},
        {800, "SVBasicManual.ttf", mid, midB},     {801, "November.ttf", mid, midB},
        {899, "November.ttf", mid, midB},          {900, "November.ttf", big, bigB},
    };
    const std::string sub = "Blue Highway.ttf";
    const std::string third = "Acknowledge TT Xol.ttf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Cleanup();
        Prepare();
        // Only the width is set and LoadCommon is called directly, so no display is opened and the
        // width alone picks the fonts.
        MyScrw = c.width;
        LoadCommon();

        const auto& loaded = plat::test::LoadedFonts();
        // There are 13 numbered fonts followed by three families of nine sizes each, loaded family
        // by family.
        ASSERT_EQ(loaded.size(), 13u + 27u);
        const std::string files[13] = {c.main, c.main, c.main, c.main, sub,   sub,  sub,
                                       c.main, c.main, third,  third,  third, third};
        for (int i = 0; i < 13; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(fs::path(loaded[i].path).filename().string(), files[i]);
            EXPECT_EQ(loaded[i].size, c.fonts[i]);
            // Font is 1-based, so loaded[0] belongs to Font[1].
            EXPECT_EQ(Font[i + 1], loaded[i].handle);
        }
        const std::string families[3] = {c.main, sub, third};
        for (int f = 0; f < 3; ++f) {
            for (int s = 0; s < 9; ++s) {
                SCOPED_TRACE(f * 10 + s);
                // Family f uses Fontb slots f × 10 to f × 10 + 8, leaving gaps at 9 and 19. For
                // example, f = 2 and s = 3 gives loaded[34] and Fontb[23].
                const auto& font = loaded[13 + f * 9 + s];
                EXPECT_EQ(fs::path(font.path).filename().string(), families[f]);
                EXPECT_EQ(font.size, c.fontb[s]);
                EXPECT_EQ(Fontb[f * 10 + s], font.handle);
            }
        }
        EXPECT_EQ(MainFont + ".ttf", c.main);
    }
}

TEST_F(DisplayTest, LoadCommonLogImagesEffectsAndTheJingleOnce) {
    WritePng(common_ / "icons.png", 128, 128);
    WritePng(common_ / "logo.png", 64, 32);
    WritePng(common_ / "Vantreel.png", 64, 32);
    WritePng(game_ / "badges.png", 256, 256);
    WriteWav(game_ / "001.wav");
    WriteWav(game_ / "003.wav");
    WriteWav(game_ / "200.wav");
    WriteWav(game_ / "201.wav");  // past the table
    WriteWav(common_ / "002.wav");  // in the wrong folder: not an effect
    WriteWav(common_ / "open.ogg");
    // Slot 2 has no file in the game folder, so its old value must survive; LoadCommon does not
    // zero slots it finds nothing for.
    sfx[2] = 4242;
    // A master volume of 50 and a sound volume of 50 give the jingle 50 × 50 / 10000 = 0.25.
    Options[11] = 50;
    Options[12] = 50;

    LoadCommon();

    EXPECT_TRUE(InGameFolder());
    EXPECT_NE(sfx[1], 0);
    EXPECT_EQ(sfx[2], 4242);
    EXPECT_NE(sfx[3], 0);
    // 004.wav was never written, so slot 4 stays 0. Slot 200 is the last one filled.
    EXPECT_EQ(sfx[4], 0);
    EXPECT_NE(sfx[200], 0);

    // The whole log must match exactly. Fonts, icons, logos and the badge come from Common, then
    // the game folder is made current again before the effects are loaded.
    const std::vector<std::string> want = {
        "",       "Loading : Common Objects", "", "Switching to Default Folder", "",
        "\tDefault Fonts", "\tDefault Icons", "\tLogos", "\tBadgeGet", "",
        "Switching to Game Folder", "", "Loading Sound effects", "\tSFX(1)", "\tSFX(3)",
        "\tSFX(200)", "Sounds loaded", "",
    };
    EXPECT_EQ(Log(), want);

    // Images: centred, with the flags and strips of the table.
    EXPECT_TRUE(plat::test::AutoMidHandle());
    // handle points at the engine global, so it is read after the load has filled it.
    struct Want {
        const char* file;
        int* handle;
        int fw, fh, frames, flags;
    };
    const int smooth = plat::kMasked | plat::kFiltered;
    // icons.png is 128 × 128 and is cut into 16 × 16 frames, giving 8 × 8 = 64 frames. It is
    // loaded twice, filtered and masked-only. badges.png is 256 / 64 = 4 frames each way, giving
    // 16.
    const Want images[] = {
        {"icons.png", &CommonIconsF, 16, 16, 64, smooth},
        {"icons.png", &CommonIcons, 16, 16, 64, plat::kMasked},
        {"logo.png", &logo, 64, 32, 1, smooth},
        {"Vantreel.png", &VanLogo, 64, 32, 1, smooth},
        {"badges.png", &BadgeIcons, 64, 64, 16, smooth},
    };
    for (const Want& w : images) {
        SCOPED_TRACE(w.file);
        bool found = false;
        // One file can appear in several load records, so records are matched by handle, not by
        // file name.
        for (const auto& img : plat::test::LoadedImages()) {
            if (img.handle != *w.handle) continue;
            found = true;
            EXPECT_EQ(fs::path(img.path).filename().string(), w.file);
            EXPECT_EQ(img.frameWidth, w.fw);
            EXPECT_EQ(img.frameHeight, w.fh);
            EXPECT_EQ(img.frames, w.frames);
            EXPECT_EQ(img.flags, w.flags);
            EXPECT_TRUE(plat::test::ImageMidHandle(img.handle));
        }
        EXPECT_TRUE(found);
    }

    // The jingle: a fresh channel in slot 256, cued, at sound × master / 10000, then resumed.
    EXPECT_EQ(FirstRun, 1);
    // The first-load screen is flipped once here. The reload below must not add another flip.
    EXPECT_EQ(plat::test::FlipCount(), 1);
    const auto calls = plat::test::ChannelCalls();
    // Exactly four channel calls, in this order: allocate slot 256, cue the badge sound, set the
    // volume, resume.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, plat::test::ChannelOp::Alloc);
    EXPECT_EQ(calls[0].channel, Channel[256]);
    EXPECT_EQ(calls[1].op, plat::test::ChannelOp::Cue);
    EXPECT_EQ(calls[1].sound, BadgeGet);
    EXPECT_EQ(calls[2].op, plat::test::ChannelOp::Volume);
    EXPECT_FLOAT_EQ(calls[2].value, 0.25f);
    EXPECT_EQ(calls[3].op, plat::test::ChannelOp::Resume);

    // A reload: new handles for everything, no first-load screen and no jingle.
    const int oldIcons = CommonIcons, oldFont = Font[1], oldEffect = sfx[1];
    // Clearing the record means only calls made by the reload are seen.
    plat::test::ClearChannelCalls();
    LoadCommon();
    EXPECT_TRUE(plat::test::ChannelCalls().empty());
    EXPECT_EQ(plat::test::FlipCount(), 1);
    EXPECT_NE(CommonIcons, 0);
    EXPECT_NE(CommonIcons, oldIcons);
    EXPECT_NE(Font[1], oldFont);
    EXPECT_NE(sfx[1], oldEffect);
    EXPECT_TRUE(InGameFolder());
}

// The jingle follows the effects volume and the master volume; the music volume has no say.
TEST_F(DisplayTest, TheJinglePlaysAtSoundTimesMasterVolume) {
    struct Case {
        int master, sound, music;
        float want;
    };
    const Case cases[] = {{50, 80, 20, 0.4f}, {100, 30, 100, 0.3f}, {20, 100, 0, 0.2f}, {100, 0, 100, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        Cleanup();
        Prepare();
        WriteWav(common_ / "open.ogg");
        Options[11] = c.master;
        Options[12] = c.sound;
        Options[13] = c.music;
        LoadCommon();
        // -1 stays if no volume call reaches slot 256, so a missing jingle fails the check. The
        // last matching call wins.
        float volume = -1;
        for (const auto& call : plat::test::ChannelCalls())
            if (call.op == plat::test::ChannelOp::Volume && call.channel == Channel[256]) volume = call.value;
        EXPECT_FLOAT_EQ(volume, c.want);
    }
}

// The list of earlier runs is read from the score file at the display load, so the title screen
// shows it from the first frame.
TEST_F(DisplayTest, TheDisplayLoadReadsTheScoreFile) {
    GetUniqueKey();
    Highscores.push_back(Scores{});
    Highscores.back().Name = "earlier";
    SaveScores();
    // The scores in memory are cleared, as the emptiness check confirms, so the entry found after
    // LoadCommon can only come from the file.
    ResetScoreGlobals();
    GetUniqueKey();
    ASSERT_TRUE(Highscores.empty());
    LoadCommon();
    ASSERT_EQ(Highscores.size(), 1u);
    EXPECT_EQ(Highscores.front().Name, "earlier");
}

TEST_F(DisplayTest, MissingCommonFolderIsLoggedAndTheGameFolderStaysCurrent) {
    fs::remove_all(common_);
    LoadCommon();
    EXPECT_TRUE(InGameFolder());
    bool logged = false;
    for (const std::string& line : Log())
        logged = logged || line.rfind("\tFolder not found: ../Common/", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(DisplayTest, CrashFlagExistsOnlyWhileLoading) {
    plat::test::SetDisplayModes({{800, 600, 32, 60}});
    const fs::path flag = game_ / "crash.dat";
    int seen = 0;
    // Counts the flips during the load at which crash.dat exists. The flag must show up at least
    // once and be gone once ChangeRes returns.
    plat::test::OnFlip([&] {
        if (fs::exists(flag)) ++seen;
    });
    ChangeRes();
    EXPECT_GT(seen, 0);
    EXPECT_FALSE(fs::exists(flag));
    EXPECT_TRUE(InGameFolder());
}

// With no display at all the game cannot be seen or played: it says so and ends with status 1
// instead of loading and then waiting for keys no one can press.
TEST_F(DisplayTest, NoDisplayAtStartUpEndsTheProcessWithStatusOne) {
    plat::test::SetDisplayModes({{800, 600, 32, 60}});
    plat::test::SetOpenDisplayFails(true);
    Options[1] = 1;
    // -1 stays if ChangeRes returns normally, so a missing exit fails the check.
    int code = -1;
    try {
        ChangeRes();
    } catch (const plat::ProcessExit& ended) {
        code = ended.code;
    }
    EXPECT_EQ(code, 1);
    // The exit path also leaves no crash flag behind.
    EXPECT_FALSE(fs::exists(game_ / "crash.dat"));
    EXPECT_TRUE(InOrder(Log(), {"\tResolution : 800x600,32", "\tCould not open the display at 800x600,32",
                                "\tNo display could be opened (test display: told to fail)"}));
}

// After the first display, a mode that fails to open on Apply is logged and loading goes on.
TEST_F(DisplayTest, DisplayThatCannotReopenIsLoggedAndLoadingGoesOn) {
    plat::test::SetDisplayModes({{800, 600, 32, 60}});
    plat::test::SetOpenDisplayFails(true);
    // Marks the display as already shown once, so a failed opening is logged instead of ending the
    // process.
    FirstRun = 1;
    Options[1] = 1;
    ChangeRes();
    // Failed attempts are not recorded as openings.
    EXPECT_TRUE(plat::test::DisplayOpenings().empty());
    EXPECT_FALSE(fs::exists(game_ / "crash.dat"));
    EXPECT_TRUE(InGameFolder());
    EXPECT_TRUE(InOrder(Log(), {"\tResolution : 800x600,32", "\tCould not open the display at 800x600,32",
                                "Loading : Common Objects", "-=-=-=-=-=-=-=-=-=-=-=-=-=-"}));
}

// Every asset file that gives no handle is named once in the log, however often it is loaded
// (a font file serves nine sizes, icons.png two strips); the loading goes on.
TEST_F(DisplayTest, EachAssetFileThatFailsToLoadIsLoggedOnceByName) {
    // icons.png and Vantreel.png are not written, and the Blue Highway font file holds bytes that
    // are not a font. These three files are the expected failures.
    WritePng(common_ / "logo.png", 64, 32);
    WritePng(game_ / "badges.png", 256, 256);
    WriteWav(common_ / "open.ogg");
    {
        std::ofstream broken(common_ / "Blue Highway.ttf", std::ios::binary);
        broken << "not a font";
    }
    LoadCommon();
    EXPECT_TRUE(InGameFolder());
    // Family 2, size 0 of the failed font file gets no handle, while the other assets still load.
    EXPECT_EQ(Fontb[10], 0);
    EXPECT_NE(logo, 0);
    std::vector<std::string> failed;
    for (const std::string& line : Log())
        if (line.rfind("\tCould not load : ", 0) == 0) failed.push_back(line.substr(18));
    const std::vector<std::string> want = {"Common/Blue Highway.ttf", "Common/icons.png",
                                           "Common/Vantreel.png"};
    EXPECT_EQ(failed, want);
}

TEST_F(DisplayTest, ApplyReopensTheDisplayAndANestedChangeIsIgnored) {
    plat::test::SetDisplayModes({{800, 600, 32, 60}, {1280, 720, 32, 60}});
    // The first ChangeRes opens the display and sets FirstRun, so the next call is an in-game
    // Apply.
    ChangeRes();
    ASSERT_EQ(FirstRun, 1);

    // Apply with a new size; the settings panel's Apply arriving again from inside the
    // self-test's frames must not start a second display change.
    Options[5] = 1280;
    Options[6] = 720;
    int nested = 0;
    // Every flip during the Apply calls ChangeRes again, the way a repeated Apply from the
    // settings panel would.
    plat::test::OnFlip([&] {
        ++nested;
        ChangeRes();
    });
    plat::test::ClearChannelCalls();
    ChangeRes();
    // The hook is removed before the later Apply, so that call runs without nesting.
    plat::test::OnFlip(nullptr);

    EXPECT_GT(nested, 0);
    // Only the outer change closes and reopens the display. The nested calls open nothing.
    EXPECT_EQ(plat::test::DisplayCloses(), 1);
    ASSERT_EQ(plat::test::DisplayOpenings().size(), 2u);
    EXPECT_EQ(plat::test::DisplayOpenings()[1].width, 1280);
    // 1280 × 720 is the second listed size, and its 16:9 shape gives the 1600-wide virtual screen.
    EXPECT_EQ(Options[4], 2);
    EXPECT_EQ(VScrw, 1600);
    EXPECT_TRUE(plat::test::ChannelCalls().empty());  // no jingle on a reload

    int ignored = 0, changed = 0;
    for (const std::string& line : Log()) {
        if (line == "\tDisplay change ignored: another one is still under way.") ++ignored;
        if (line == "\tChanged Graphics Mode ingame.") ++changed;
    }
    // Each nested call logs exactly one "ignored" line.
    EXPECT_EQ(ignored, nested);
    EXPECT_EQ(changed, 1);

    // The guard is released afterwards: a later Apply works again, and back at 4:3 the virtual
    // screen is the 4:3 one again.
    Options[5] = 800;
    Options[6] = 600;
    ChangeRes();
    EXPECT_EQ(plat::test::DisplayOpenings().size(), 3u);
    EXPECT_EQ(VScrw, 1280);
    EXPECT_EQ(VScrh, 960);
    EXPECT_EQ(plat::VirtualWidth(), 1280);
    EXPECT_EQ(Options[2], 0);
}

TEST_F(DisplayTest, ReloadsFreeWhatTheyReplace) {
    WritePng(common_ / "icons.png", 128, 128);
    WritePng(common_ / "logo.png", 64, 32);
    WritePng(common_ / "Vantreel.png", 64, 32);
    WriteWav(common_ / "open.ogg");  // the test backend only looks for the file
    WritePng(game_ / "badges.png", 256, 256);
    // A logo.png in the game folder as well as in Common must not leave an extra image alive after
    // a reload.
    WritePng(game_ / "logo.png", 64, 32);
    WriteWav(game_ / "001.wav");
    WriteWav(game_ / "012.wav");
    plat::test::SetDisplayModes({{800, 600, 32, 60}, {1280, 720, 32, 60}});

    ChangeRes();
    const int images = plat::test::LiveImages();
    const int fonts = plat::test::LiveFonts();
    const int sounds = plat::test::LiveSounds();
    EXPECT_GE(images, 5);
    EXPECT_EQ(fonts, 13 + 27);
    // This matches the three sound files written: two effects and the jingle.
    EXPECT_EQ(sounds, 3);

    // Each reload at another size, as Apply does; the font sizes change with the width.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Options[5] = i % 2 == 0 ? 1280 : 800;
        Options[6] = i % 2 == 0 ? 720 : 600;
        ChangeRes();
        EXPECT_EQ(plat::test::LiveImages(), images);
        EXPECT_EQ(plat::test::LiveFonts(), fonts);
        EXPECT_EQ(plat::test::LiveSounds(), sounds);
    }
    EXPECT_TRUE(InGameFolder());
}

}  // namespace

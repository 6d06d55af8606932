// Start-up: the game's identity, the default audio driver, and a whole start-up on the test backend
// read back through its debug log.
#include <set>
#include <string>
#include <vector>

#include "engine/key_codes.h"
#include "engine_fixture.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/runtime.h"

namespace {

using enginetest::TempFolder;

TEST(GameIdentity, FolderAndTitleFollowTheGameNumber) {
    struct Case {
        int week;
        const char* folder;
        const char* title;
    };
    const Case cases[] = {
        {7, "007/", "#7 : Fenwix's Drubble"},
        {42, "042/", "#42 : Fenwix's Drubble"},
        {1234, "234/", "#1234 : Fenwix's Drubble"},
        {0, "000/", "#0 : Fenwix's Drubble"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameFolder(c.week), c.folder);
        EXPECT_EQ(MakeGameName(c.week), c.title);
    }
}

TEST(DefaultAudioDriver, PrefersTheLastMixerOrDirectOverTheFirstOpenAL) {
    const std::string mixr = plat::kMixerDriverPrefix;
    struct Case {
        std::vector<std::string> names;
        int want;
    };
    const Case cases[] = {
        {{mixr + " One", mixr + " Two", "OpenAL Soft", "OpenAL Generic"}, 1},
        {{"OpenAL Soft", "OpenAL Generic"}, 0},
        {{"Null", "OpenAL Soft", "openal generic"}, 1},
        {{"Null", "Wave Writer"}, 0},
        {{}, 0},
        {{"OpenAL Soft", "DirectSound", "Null"}, 1},
        {{"Null", "directsound", "OPENAL", mixr + "x"}, 3},
        {{"Null", "OpenAL", "OpenAL 2"}, 1},
        {{"Null", "mixr lower case"}, 1},
        {{"OpenA", "Direc", "MIX"}, 0},  // too short for any prefix
    };
    for (const Case& c : cases) {
        std::string all;
        for (const auto& n : c.names) all += n + ";";
        EXPECT_EQ(DefaultAudioDriver(c.names), c.want) << all;
    }
}

TEST(DebugLog, LinesEndInCarriageReturnLineFeedAndAreDroppedWithoutAFile) {
    TempFolder folder;
    OpenDebugLog("Debug.txt");
    EXPECT_EQ(Debug("Loading"), 0);
    EXPECT_EQ(Debug(""), 0);
    EXPECT_EQ(Debug("\tCaf\xe9"), 0);  // 8-bit text goes out byte for byte
    CloseDebugLog();
    EXPECT_EQ(TempFolder::ReadBytes(folder.Root() / "Debug.txt"), "Loading\r\n\r\n\tCaf\xe9\r\n");

    OpenDebugLog("no-such-folder/Debug.txt");
    EXPECT_EQ(DebugFile, nullptr);
    EXPECT_EQ(Debug("dropped"), 0);
    CloseDebugLog();
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "no-such-folder"));
}

// Runs the program body until it ends the process. Once loading is over the script keeps tapping
// Esc, which ends the title screen, and holds Scroll Lock, a key nothing is bound to, so that an
// exit screen waiting for any key still comes to an end.
std::function<void()> HoldProbe;

int RunProgram() {
    plat::test::SetClockReadStep(1);
    bool down = false;
    plat::test::OnDelay([&down] {
        if (HoldProbe) HoldProbe();
        if (!MyBestCreated) return;
        down = !down;
        plat::test::SetKey(vk::Esc, down);
        plat::test::SetKey(145, true);
    });
    try {
        engine::main();
    } catch (const plat::ProcessExit& exit) {
        plat::test::OnDelay(nullptr);
        return exit.code;
    }
}

class StartupTest : public enginetest::EngineTest {};

TEST_F(StartupTest, LogWithoutSetupFileReadsByteForByte) {
    TempFolder folder;
    folder.MakeDataTree();
    RunProgram();
    CloseDebugLog();

    const std::string dashes(28, '-');
    const std::string expected = "Morvane's Pelloran Engine\r\n" + dashes + "\r\n" + "Week #" +
                                 std::to_string(GameWeek) + "\r\n" + dashes + "\r\n" +
                                 MakeGameName(GameWeek) + "\r\n" + dashes +
                                 "\r\n"
                                 "\r\n"
                                 "Loading\r\n"
                                 "Setting Audio Driver\r\n"
                                 "Set Audio Driver\r\n"
                                 "\r\n"
                                 "\tRequested Resolution : 800x600\r\n"
                                 "\tSetup Loaded\r\n"
                                 "\r\n"
                                 "Grabbing Previous Scores\r\n"
                                 "\r\n";
    const std::string log = TempFolder::ReadBytes(folder.Data() / "Debug.txt");
    ASSERT_GE(log.size(), expected.size()) << log;
    EXPECT_EQ(log.substr(0, expected.size()), expected);
    // The display load's own lines come next, then the end of loading.
    EXPECT_NE(log.find("Finished Loading\r\n", expected.size()), std::string::npos) << log;
    EXPECT_EQ(log.find("Missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "Debug.txt"));
}

TEST_F(StartupTest, SetsIdentityTablesAndFoldersAndHoldsTwoAndAHalfSeconds) {
    TempFolder folder;
    folder.MakeDataTree();
    const int64_t start = plat::test::Clock();
    // The display load's first picture, and the title screen's first frame.
    int64_t firstFlip = -1, titleFrame = -1, lastLoadingDelay = -1;
    plat::test::OnFlip([&] {
        if (firstFlip < 0) firstFlip = plat::test::Clock();
        if (MyBestCreated && titleFrame < 0) titleFrame = plat::test::Clock();
    });
    bool pointerShown = false;
    HoldProbe = [&] {
        if (MyBestCreated) {
            // 3 held from the title's first frame: the About tab shows what start-up put in it.
            plat::test::SetKey(vk::Digit0 + 3, true);
            return;
        }
        lastLoadingDelay = plat::test::Clock();
        pointerShown = pointerShown || plat::test::MouseVisible();
    };
    RunProgram();
    HoldProbe = nullptr;
    plat::test::OnFlip(nullptr);
    // Loading takes well under the hold here, so the title screen waits out the rest: 2500 ms
    // counted from before the display load, not after it.
    ASSERT_GE(firstFlip, start);
    ASSERT_GT(lastLoadingDelay, firstFlip);
    ASSERT_LT(lastLoadingDelay - start, 2000);
    EXPECT_GE(titleFrame - start, 2500);
    EXPECT_LT(titleFrame - start, 2500 + 50);

    EXPECT_EQ(GameName, MakeGameName(GameWeek));
    EXPECT_EQ(plat::test::AppTitle(), GameName);
    EXPECT_GT(DrawMax[1], 0);
    EXPECT_GT(DrawMax[2], 0);
    EXPECT_EQ(AvailablePlayers, 1);
    EXPECT_EQ(GameBadges, 16);
    EXPECT_EQ(MouseInput, 0);
    EXPECT_TRUE(MyBestCreated);
    EXPECT_FALSE(pointerShown);
    std::set<std::string> texts;
    for (const auto& d : plat::test::DrawCalls())
        if (d.kind == plat::test::DrawKind::Text) texts.insert(d.text);
    EXPECT_TRUE(texts.count("About"));
    for (const char* line : {"This is a test engine.", "As such, it has no rules."})
        EXPECT_TRUE(texts.count(line)) << line;

    // With no settings file the default bindings are in force, and the exit writes them out.
    EXPECT_NE(TempFolder::ReadBytes(folder.Data() / "Setup.ini")
                  .find("[Controls]\r\nKey=0,87\r\nKey=3,65\r\nKey=5,68\r\nKey=8,83\r\nKey=10,69\r\n"
                        "Key=11,81\r\nKey=12,160\r\nKey=13,32\r\n"),
              std::string::npos);

    // The per-game folder is current between operations, to the very end.
    EXPECT_EQ(std::filesystem::path(plat::CurrentDir()), std::filesystem::canonical(folder.Game()));
}

// The runs of earlier sessions are on the board from the first title frame: the score file is read
// with the per-game key that start-up derives.
TEST_F(StartupTest, ReadsTheScoresOfEarlierSessions) {
    TempFolder folder;
    folder.MakeDataTree();
    GetUniqueKey();
    Highscores.push_back(Scores{});
    Highscores.back().Name = "earlier";
    plat::ChangeDir(folder.Game().string());
    SaveScores();
    plat::ChangeDir(folder.Root().string());
    enginetest::ResetAllGlobals();
    GameUniqueKey.clear();  // as before start-up
    size_t onTheBoard = 0;
    HoldProbe = [&] {
        if (MyBestCreated) onTheBoard = Highscores.size();
    };
    RunProgram();
    HoldProbe = nullptr;
    EXPECT_EQ(onTheBoard, 1u);
    ASSERT_EQ(Highscores.size(), 1u);
    EXPECT_EQ(Highscores.front().Name, "earlier");
}

TEST_F(StartupTest, ScansAtMostFourJoysticksOnce) {
    TempFolder folder;
    folder.MakeDataTree();
    std::vector<plat::test::FakeJoystick> sticks(5);
    for (int i = 0; i < 5; ++i) sticks[i].name = "Pad " + std::to_string(i + 1);
    sticks[1].hat = 0.25f;  // not resting centred
    sticks[2].axes[0] = -0.5f;
    plat::test::SetJoysticks(sticks);
    RunProgram();
    EXPECT_EQ(StickCount, 4);
    EXPECT_EQ(Stick[1], "Pad 1");
    EXPECT_EQ(Stick[4], "Pad 4");
    EXPECT_EQ(StickOn[4], 1);
    EXPECT_EQ(StickHat[1], 1);
    EXPECT_EQ(StickHat[2], 0);
    EXPECT_FLOAT_EQ(StickX[3], -0.5f);
}

TEST_F(StartupTest, ChoosesTheDefaultAudioDriverWhenSetupNamesNone) {
    TempFolder folder;
    folder.MakeDataTree();
    const std::string mixr = plat::kMixerDriverPrefix;
    plat::test::SetAudioDrivers({mixr + " One", mixr + " Two", "OpenAL Soft", "OpenAL Generic"});
    RunProgram();
    EXPECT_EQ(Options[14], 1);
    EXPECT_EQ(plat::CurrentAudioDriver(), mixr + " Two");
}

TEST_F(StartupTest, AnAudioDriverLineInSetupOverridesTheDefaultRule) {
    TempFolder folder;
    folder.MakeDataTree();
    {
        std::ofstream ini(folder.Data() / "Setup.ini", std::ios::binary);
        ini << "[Audio]\r\nAudioDriver = OpenAL Soft\r\n";
    }
    const std::string mixr = plat::kMixerDriverPrefix;
    plat::test::SetAudioDrivers({mixr + " One", "OpenAL Soft"});
    RunProgram();
    CloseDebugLog();
    EXPECT_EQ(Options[14], 1);
    EXPECT_EQ(plat::CurrentAudioDriver(), "OpenAL Soft");
    const std::string log = TempFolder::ReadBytes(folder.Data() / "Debug.txt");
    const size_t reading = log.find("\tReading Setup File\r\n");
    ASSERT_NE(reading, std::string::npos) << log;
    const size_t audio = log.find("Setting Audio Driver\r\nSet Audio Driver\r\n\r\n");
    ASSERT_NE(audio, std::string::npos) << log;
    EXPECT_LT(reading, audio);
}

// One typo in Setup.ini, a driver whose device is away at this start (the platform lists only the
// drivers that open), or a driver that is listed but does not open must not leave the game on
// whichever driver happens to come first: the default rule chooses for this start, and the log says
// so. The player's choice stays: the exit writes it back to Setup.ini.
TEST_F(StartupTest, AnUnknownOrUnusableAudioDriverFallsBackToTheDefaultRule) {
    const std::string mixr = plat::kMixerDriverPrefix;
    struct Case {
        std::string setting;
        std::string current;
        std::string readerLine;  // written while Setup.ini is read
        std::string driverLine;  // written between "Setting Audio Driver" and "Set Audio Driver"
    };
    const Case cases[] = {
        {"Nonexistent", mixr + " Two", "\tAudioDriver \"Nonexistent\" is not available here: the default is chosen",
         ""},
        {"OpenAL Generic", mixr + " Two",
         "\tAudioDriver \"OpenAL Generic\" is not available here: the default is chosen", ""},
        {"OpenAL Soft", mixr + " Two", "", "\tAudio driver \"OpenAL Soft\" did not open: using \"" + mixr + " Two\""},
        {mixr + " One", mixr + " One", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        enginetest::ResetAllGlobals();
        TempFolder folder;
        folder.MakeDataTree();
        {
            std::ofstream ini(folder.Data() / "Setup.ini", std::ios::binary);
            ini << "[Audio]\r\nAudioDriver = " << c.setting << "\r\n";
        }
        plat::test::SetAudioDrivers({mixr + " One", mixr + " Two", "OpenAL Soft"}, /*openALWorks=*/false);
        RunProgram();
        CloseDebugLog();
        EXPECT_EQ(plat::CurrentAudioDriver(), c.current);
        const std::string log = TempFolder::ReadBytes(folder.Data() / "Debug.txt");
        const std::string reading = "\tReading Setup File\r\n" + (c.readerLine.empty() ? "" : c.readerLine + "\r\n");
        const std::string setting = "Setting Audio Driver\r\n" + (c.driverLine.empty() ? "" : c.driverLine + "\r\n") +
                                    "Set Audio Driver\r\n\r\n\tRequested Resolution : 800x600\r\n";
        EXPECT_NE(log.find("Loading\r\n" + reading + setting), std::string::npos) << log;
        const std::string ini = TempFolder::ReadBytes(folder.Data() / "Setup.ini");
        EXPECT_NE(ini.find("\r\nAudioDriver = " + c.setting + "\r\n"), std::string::npos) << ini;
    }
}

TEST_F(StartupTest, OpenALThatCannotBeEnabledIsNotMadeCurrent) {
    TempFolder folder;
    folder.MakeDataTree();
    plat::test::SetAudioDrivers({"OpenAL Soft", "OpenAL Generic"}, /*openALWorks=*/false);
    const std::string before = plat::CurrentAudioDriver();
    RunProgram();
    CloseDebugLog();
    EXPECT_EQ(Options[14], 0);
    EXPECT_EQ(plat::CurrentAudioDriver(), before);
    const std::string log = TempFolder::ReadBytes(folder.Data() / "Debug.txt");
    EXPECT_NE(log.find("Setting Audio Driver\r\n\tAudio driver \"OpenAL Soft\" did not open: no sound\r\n"
                       "Set Audio Driver\r\n"),
              std::string::npos)
        << log;
}

// Later moves between folders are relative, so a missing folder is made rather than skipped: the
// settings the exit writes must land in the data folder and nowhere above it.
TEST_F(StartupTest, MissingGameFolderIsLoggedAndMade) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Data());
    RunProgram();
    CloseDebugLog();
    const std::string log = TempFolder::ReadBytes(folder.Data() / "Debug.txt");
    EXPECT_NE(log.find("\tMissing Folder : " + GameFolder(GameWeek) + " (made empty)\r\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Game()));
    EXPECT_TRUE(std::filesystem::exists(folder.Data() / "Setup.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "Setup.ini"));
}

TEST_F(StartupTest, MissingDataFolderIsLoggedAndMadeSoNothingLandsAboveIt) {
    TempFolder folder;
    RunProgram();
    CloseDebugLog();
    const std::string log = TempFolder::ReadBytes(folder.Data() / "Debug.txt");
    EXPECT_NE(log.find("Loading\r\n\tMissing Folder : Files/ (made empty)\r\n"), std::string::npos)
        << log;
    EXPECT_TRUE(std::filesystem::exists(folder.Data() / "Setup.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "Setup.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder.Root().parent_path() / "Setup.ini"));
}

}  // namespace

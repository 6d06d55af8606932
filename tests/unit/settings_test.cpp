#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/sfx.h"
#include "engine/key_codes.h"
#include "engine/debug_log.h"
#include "engine/identity.h"
#include "engine/settings.h"
#include "tests/unit/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

using enginetest::TempFolder;

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A data folder with its per-game folder in a fresh temporary directory, the log open in it.
class SettingsTest : public enginetest::FreshGlobalsTest {
protected:
    void SetUp() override {
        FreshGlobalsTest::SetUp();
        folder_.MakeDataTree();
        data_ = folder_.Data();
        logPath_ = folder_.Root() / "Debug.txt";
        OpenDebugLog(logPath_.string());
        AuxDrivers = {"FreeAudio SDL", "OpenAL Generic"};
        SetDefaultOptions();
        SetDefaultKeys();
    }

    // Reads a file of these bytes as start-up does, with the data folder current.
    bool ReadFrom(const std::string& bytes) {
        WriteBytes(data_ / "Setup.ini", bytes);
        fs::current_path(data_);
        return ReadSetup();
    }
    // Saves as the frame routine does, with the per-game folder current.
    std::string Save() {
        fs::current_path(data_ / GameFolder(GameWeek));
        SaveIni();
        return TempFolder::ReadBytes(data_ / "Setup.ini");
    }
    std::string Log() {
        CloseDebugLog();
        return TempFolder::ReadBytes(logPath_);
    }

    TempFolder folder_;
    fs::path data_, logPath_;
};

const char* const kDefaultFile =
    "[Graphics]\r\n"
    "Fullscreen = False\r\n"
    "GFX Engine = OpenGL\r\n"
    "Width=800\r\n"
    "Height=600\r\n"
    "\r\n"
    "[Audio]\r\n"
    "Master = 50\r\n"
    "Sound = 50\r\n"
    "Music = 50\r\n"
    "AudioDriver = OpenAL Generic\r\n"
    "; AudioDriver = FreeAudio SDL\r\n"
    "; AudioDriver = OpenAL Generic\r\n"
    "\r\n"
    "[Controls]\r\n"
    "Key=0,87\r\n"
    "Key=3,65\r\n"
    "Key=5,68\r\n"
    "Key=8,83\r\n"
    "Key=10,69\r\n"
    "Key=11,81\r\n"
    "Key=12,160\r\n"
    "Key=13,32\r\n";

}  // namespace

TEST_F(SettingsTest, DefaultsAreWrittenByteForByteAndTheGameFolderIsCurrentAgain) {
    Options[14] = 1;
    EXPECT_EQ(Save(), kDefaultFile);
    EXPECT_EQ(fs::current_path(), fs::canonical(data_ / GameFolder(GameWeek)));
    EXPECT_FALSE(fs::exists(data_ / "Setup.ini.tmp"));
    EXPECT_FALSE(fs::exists(data_ / GameFolder(GameWeek) / "Setup.ini"));
}

TEST_F(SettingsTest, OptionalLinesAndOtherEngines) {
    Options[1] = 1;
    Options[3] = 2;
    Options[7] = 1;
    KeyV[0] = 0;
    KeyV[99] = 333;
    KeyV[100] = 45;  // never written
    KeyV[50] = -4;   // only positive codes are bindings
    const std::string file = Save();
    EXPECT_NE(file.find("Fullscreen = True\r\nGFX Engine = DX7\r\nWidth=800\r\nHeight=600\r\n"
                        "ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  "
                        "Awww..\r\n\r\n[Audio]\r\n"),
              std::string::npos)
        << file;
    EXPECT_EQ(file.find("Key=0,"), std::string::npos);
    EXPECT_EQ(file.find("Key=100"), std::string::npos);
    EXPECT_EQ(file.find("Key=50"), std::string::npos);
    EXPECT_NE(file.find("Key=13,32\r\nKey=99,333\r\n"), std::string::npos);
    Options[3] = 1;
    EXPECT_NE(Save().find("GFX Engine = DX9\r\n"), std::string::npos);
}

TEST_F(SettingsTest, WriteThenReadRestoresEverythingStored) {
    Options[1] = 1;
    Options[3] = 1;
    Options[5] = 1920;
    Options[6] = 1080;
    Options[7] = 1;
    Options[11] = 250;
    Options[12] = 0;
    Options[13] = 99;
    Options[14] = 1;
    KeyV[ActUp] = vk::Up;
    KeyV[ActUse] = 0;  // cleared: not written, so the default comes back
    KeyV[20] = 300;
    KeyV[99] = 349;
    std::vector<int> options(Options, Options + 100), keys(KeyV, KeyV + 101);
    Save();
    SetDefaultOptions();
    SetDefaultKeys();
    fs::current_path(data_);
    EXPECT_TRUE(ReadSetup());
    keys[13] = 32;
    EXPECT_EQ(std::vector<int>(Options, Options + 100), options);
    EXPECT_EQ(std::vector<int>(KeyV, KeyV + 101), keys);
}

TEST_F(SettingsTest, EachLineHasItsEffect) {
    struct Case {
        std::string line;
        int optionEntry, optionValue;  // -1: no option to check
        int keyEntry, keyValue;        // -1: no binding to check
        std::string logLine;           // "" none
    };
    const Case cases[] = {
        {"fullscreen = on", 1, 1, -1, 0, "\tSetting to Fullscreen"},
        {"FullScreen=TRUE", 1, 1, -1, 0, "\tSetting to Fullscreen"},
        {"Fullscreen = Yes", 1, 0, -1, 0, ""},
        {"Width = -1024", 5, 1024, -1, 0, ""},
        {"Width = 1024x768", 5, 1024, -1, 0, ""},
        {"Width = wide", 5, 0, -1, 0, ""},
        {"Width = +64", 5, 64, -1, 0, ""},
        {"Width = 99999999999999999999", 5, INT_MAX, -1, 0, ""},
        {"Height = -2147483648", 6, INT_MAX, -1, 0, ""},
        {"Height = -9999999999", 6, INT_MAX, -1, 0, ""},
        {"ESS", 7, 1, -1, 0, "\tAssuming Emergency Slow System values."},
        {"ess = 0", 7, 1, -1, 0, "\tAssuming Emergency Slow System values."},
        {"GFX Engine = DX9", 3, 1, -1, 0, "\tDirectX 9 Mode"},
        {"gfxengine=dx7", 3, 2, -1, 0, "\tDirectX 7 Mode"},
        {"GFX Engine = Vulkan", 3, 0, -1, 0, ""},
        {"Master = 250", 11, 250, -1, 0, ""},
        {"Sound=7", 12, 7, -1, 0, ""},
        {"Music = -3", 13, 3, -1, 0, ""},
        {"Key = 12", -1, 0, 12, 12, ""},
        {"Key=100,65", -1, 0, 100, 0, ""},
        {"Key=-5,65", -1, 0, 5, 65, ""},
        {"Key = 20 , 301", -1, 0, 20, 301, ""},
        {"Key=21,-300", -1, 0, 21, 300, ""},
        {"Key=22,99999999999", -1, 0, 22, INT_MAX, ""},
        {"Key=99999999999,7", -1, 0, 13, 32, ""},  // a saturated index is out of range
        {"Key=-2147483648,7", -1, 0, 0, 87, ""},
        {"Key=3", -1, 0, 3, 3, ""},
        {"[Graphics]", 5, 800, -1, 0, ""},
        {"; Width=5", 5, 800, -1, 0, ""},
        {"Widths = 5", 5, 800, -1, 0, ""},
        {"", 5, 800, -1, 0, ""},
    };
    for (const Case& c : cases) {
        SetDefaultOptions();
        SetDefaultKeys();
        CloseDebugLog();
        OpenDebugLog(logPath_.string());
        EXPECT_FALSE(ReadFrom(c.line + "\r\n")) << c.line;
        if (c.optionEntry >= 0) {
            EXPECT_EQ(Options[c.optionEntry], c.optionValue) << c.line;
        }
        if (c.keyEntry >= 0) {
            EXPECT_EQ(KeyV[c.keyEntry], c.keyValue) << c.line;
        }
        std::string expectedLog = "\tReading Setup File\r\n";
        if (!c.logLine.empty()) expectedLog += c.logLine + "\r\n";
        EXPECT_EQ(Log(), expectedLog) << c.line;
    }
}

TEST_F(SettingsTest, AudioDriverLine) {
    // A name that is not in the list does not count as met: the default rule chooses, and the log
    // says why. The file keeps the player's name all the same, since its device may only be away
    // at this start; a listed name met anywhere in the file is the one used and written back.
    struct Case {
        std::string file;
        int entry;
        bool met;
        bool logged;        // the line that says a name is not available here
        std::string saved;  // what the next write gives as "AudioDriver = "
    };
    const Case cases[] = {
        {"AudioDriver = OpenAL Generic\n", 1, true, false, "OpenAL Generic"},
        {"AUDIODRIVER=FreeAudio SDL\n", 0, true, false, "FreeAudio SDL"},
        {"AudioDriver = OpenAL Generic = yes\n", 1, true, false, "OpenAL Generic"},  // only the text before a second "=" counts
        {"AudioDriver = openal generic\n", 7, false, true, "openal generic"},        // names compare with case
        {"AudioDriver = Nonexistent\n", 7, false, true, "Nonexistent"},
        {"AudioDriver\n", 7, false, true, "AudioDriver"},  // with no "=" the whole line is the value
        {"AudioDriver = \n", 7, false, true, ""},          // nothing to keep: entry 14's name, out of range here
        // A listed name anywhere in the file is the one used: the default rule does not choose.
        {"AudioDriver = Away\nAudioDriver = FreeAudio SDL\n", 0, true, false, "FreeAudio SDL"},
        {"AudioDriver = FreeAudio SDL\nAudioDriver = Away\n", 0, true, false, "FreeAudio SDL"},
        {"AudioDriver = Away\nAudioDriver = Gone\n", 7, false, true, "Gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetDefaultOptions();
        KeptAudioDriver.clear();
        Options[14] = 7;
        OpenDebugLog(logPath_.string());
        EXPECT_EQ(ReadFrom(c.file), c.met);
        EXPECT_EQ(Options[14], c.entry);
        const bool logged = Log().find("is not available here: the default is chosen") != std::string::npos;
        EXPECT_EQ(logged, c.logged);
        EXPECT_NE(Save().find("\r\nAudioDriver = " + c.saved + "\r\n; AudioDriver = FreeAudio SDL\r\n"),
                  std::string::npos);
    }
    AuxDrivers = {"Same", "Same"};
    Options[14] = 0;
    ReadFrom("AudioDriver = Same\r\n");
    EXPECT_EQ(Options[14], 1);  // the last equal name wins
}

TEST_F(SettingsTest, LinesEndingInLfAloneAndLaterLinesWin) {
    EXPECT_FALSE(ReadFrom("Width=1024\nHeight=768\nWidth=640\nKey=0,38"));
    EXPECT_EQ(Options[5], 640);
    EXPECT_EQ(Options[6], 768);
    EXPECT_EQ(KeyV[ActUp], vk::Up);
}

TEST_F(SettingsTest, NoFileKeepsTheDefaultsAndLogsNothing) {
    fs::current_path(data_);
    EXPECT_FALSE(ReadSetup());
    EXPECT_EQ(Options[5], 800);
    EXPECT_EQ(KeyV[ActRun], vk::LShift);
    EXPECT_EQ(Log(), "");
}

TEST_F(SettingsTest, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    WriteBytes(data_ / "Setup.ini", "Width=1024\r\n");
    fs::create_directory(data_ / "Setup.ini.tmp");  // the writer cannot create its file
    fs::current_path(data_ / GameFolder(GameWeek));
    EXPECT_EQ(SaveIni(), 0);
    EXPECT_EQ(TempFolder::ReadBytes(data_ / "Setup.ini"), "Width=1024\r\n");
    EXPECT_EQ(fs::current_path(), fs::canonical(data_ / GameFolder(GameWeek)));
    EXPECT_EQ(Log(), "\tCould not write Setup.ini\r\n");
}

TEST_F(SettingsTest, AFailedReplaceIsLoggedAndLeavesNoTemporaryFile) {
    fs::create_directories(data_ / "Setup.ini" / "in_the_way");
    fs::current_path(data_ / GameFolder(GameWeek));
    SaveIni();
    EXPECT_FALSE(fs::exists(data_ / "Setup.ini.tmp"));
    EXPECT_EQ(Log(), "\tCould not replace Setup.ini\r\n");
}

TEST_F(SettingsTest, DriverOutOfRangeWritesAnEmptyName) {
    Options[14] = 5;
    EXPECT_NE(Save().find("AudioDriver = \r\n; AudioDriver = FreeAudio SDL\r\n"), std::string::npos);
    AuxDrivers.clear();
    Options[14] = 0;
    EXPECT_NE(Save().find("Music = 50\r\nAudioDriver = \r\n\r\n[Controls]"), std::string::npos);
}

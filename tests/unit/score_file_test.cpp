// The score file: the record text, save → load round trips, damaged and cut files, and a save that
// cannot be written.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/program.h"
#include "engine_fixture.h"
#include "scores/score_file.h"
#include "scores/scores.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using enginetest::EngineTest;
using enginetest::TempFolder;

const std::string kZeroBest = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

Scores Record(const std::string& name, int64_t stamp, int64_t score = 0) {
    Scores r;
    r.Name = name;
    r.Timestamp = stamp;
    r.Score = score;
    return r;
}

class ScoreFileTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_.MakeDataTree();
        plat::ChangeDir(folder_.Game().string());
        GetUniqueKey();
    }

    // A fresh start's load of the file as it is now.
    void Reload() {
        ResetScoreGlobals();
        LoadScores();
    }
    fs::path File() const { return folder_.Game() / "nuscores.dat"; }
    std::string Bytes() const { return TempFolder::ReadBytes(File()); }
    void WriteBytes(const std::string& bytes) const {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Scores& r : Highscores) names.push_back(r.Name);
        return names;
    }

    TempFolder folder_;
};

TEST_F(ScoreFileTest, RecordTextHasTheFieldsInOrder) {
    Scores r = Record("Player", 65151597909);
    EXPECT_EQ(RecordText(r), "0|Player|0|65151597909|0|0|0|0~[@+\xA5!Q38kR6#" + kZeroBest);
    r.Score = -7;
    r.Badges = 5;
    r.Level = 2;
    r.GameMode = 3;
    r.GameFlags = 4;
    r.Quit = 1;
    r.Best[1] = 11;
    r.Best[30] = 1;
    EXPECT_EQ(RecordText(r), "-7|Player|5|65151597909|2|3|4|1~[@+\xA5!Q38kR6#11|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
                             "0|0|0|0|0|0|0|0|0|0|0|1");
    EXPECT_EQ(kBestSeparator.size(), 13u);
}

TEST_F(ScoreFileTest, SaveAndLoadKeepEveryField) {
    RegName = "Fenwix";
    RegPass = "p4ss word";
    Scores a = Record("  Ann Lee  ", 300, INT64_MAX);
    a.Badges = -5;
    a.Level = -3;
    a.GameFlags = INT32_MAX;
    a.Quit = 1;
    for (int k = 1; k <= 30; ++k) a.Best[k] = k * (k % 2 == 0 ? 1 : -1);
    a.Best[29] = INT32_MIN;
    a.Best[30] = 1;
    Scores b = Record("Bo", INT64_MAX, INT64_MIN);
    Scores c = Record("C\xE9line \xFF", INT64_MIN, -123);
    Scores online = Record("Downloaded", 500, 42);
    online.GameMode = -1;
    Highscores = {c, a, online, b};

    High = &Highscores.front();
    SaveScores();
    EXPECT_EQ(High, &Highscores.back());  // a save leaves High naming the same record (now last)
    const auto lines = testfiles::ReadLines(File());
    ASSERT_EQ(lines.size(), 4u);  // the account line and three local records
    EXPECT_EQ(lines[1].size(), 2 * (RecordText(b).size() + 12));
    EXPECT_EQ((fs::status(File()).permissions() & fs::perms::all), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(folder_.Game() / "nuscores.dat.tmp"));

    RegName.clear();
    RegPass.clear();
    MyName = "Someone";
    Reload();
    EXPECT_EQ(RegName, "Fenwix");
    EXPECT_EQ(RegPass, "p4ss word");
    ASSERT_EQ(Names(), (std::vector<std::string>{"Bo", "Ann Lee", "C\xE9line \xFF"}));
    EXPECT_EQ(MyName, "Bo");  // the newest run's name is offered next

    auto it = Highscores.begin();
    EXPECT_EQ(it->Score, INT64_MIN);
    EXPECT_EQ(it->Timestamp, INT64_MAX);
    ++it;
    EXPECT_EQ(it->Score, INT64_MAX);
    EXPECT_EQ(it->Timestamp, 300);
    EXPECT_EQ(it->Badges, 5);  // negative values come back as their absolute values
    EXPECT_EQ(it->Level, 3);
    EXPECT_EQ(it->GameMode, 0);
    EXPECT_EQ(it->GameFlags, INT32_MAX);
    EXPECT_EQ(it->Quit, 1);
    for (int k = 1; k <= 28; ++k) EXPECT_EQ(it->Best[k], k) << k;
    EXPECT_EQ(it->Best[29], INT32_MAX);  // the one value without an absolute value saturates
    EXPECT_EQ(it->Best[30], 1);
    EXPECT_EQ(it->Best[0], 0);
    ++it;
    EXPECT_EQ(it->Score, -123);
    EXPECT_EQ(it->Timestamp, INT64_MIN);
    EXPECT_EQ(High, &Highscores.back());  // the last record read; it is the oldest after the sort
}

// The token's first characters are fair in a name: only the whole token ends the main fields.
TEST_F(ScoreFileTest, ANameWithPartsOfTheSeparatorComesBack) {
    Scores r = Record("~[@ Tilde~[", 4, 12);
    r.Best[1] = 6;
    r.Best[30] = 1;
    Highscores = {r};
    SaveScores();
    Reload();
    ASSERT_EQ(Names(), std::vector<std::string>{"~[@ Tilde~["});
    EXPECT_EQ(Highscores.front().Score, 12);
    EXPECT_EQ(Highscores.front().Best[1], 6);
    EXPECT_EQ(Highscores.front().Best[30], 1);
}

// Three records, cut after every byte: only the records whose lines are whole are read, and every
// whole one is.
TEST_F(ScoreFileTest, EveryPrefixLosesOnlyTheCutRecord) {
    RegName = "acc";
    RegPass = "pw";
    Highscores = {Record("one", 3), Record("two", 2), Record("three", 1)};
    SaveScores();
    const std::string full = Bytes();
    const auto lines = testfiles::ReadLines(File());
    ASSERT_EQ(lines.size(), 4u);
    std::vector<size_t> recordEnds;  // where each record's digits end
    size_t pos = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        pos += lines[i].size();
        if (i > 0) recordEnds.push_back(pos);
        pos += 2;
    }
    const std::vector<std::string> all = {"one", "two", "three"};
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        WriteBytes(full.substr(0, cut));
        Reload();
        std::vector<std::string> expected;
        for (size_t k = 0; k < 3; ++k)
            if (cut >= recordEnds[k]) expected.push_back(all[k]);
        ASSERT_EQ(Names(), expected) << "cut at " << cut;
        EXPECT_EQ(RegName, cut < lines[0].size() ? "XXX" : "acc") << cut;
    }
}

TEST_F(ScoreFileTest, AFlippedDigitCostsOnlyItsRecord) {
    Highscores = {Record("one", 3), Record("two", 2), Record("three", 1)};
    SaveScores();
    const std::string full = Bytes();
    const auto lines = testfiles::ReadLines(File());
    size_t start = lines[0].size() + 2;
    const std::vector<std::string> all = {"one", "two", "three"};
    for (size_t k = 0; k < 3; ++k) {
        const size_t length = lines[k + 1].size();
        for (size_t i = start; i < start + length; ++i) {
            std::string damaged = full;
            damaged[i] = damaged[i] == '0' ? '1' : '0';
            WriteBytes(damaged);
            Reload();
            std::vector<std::string> expected = all;
            expected.erase(expected.begin() + static_cast<long>(k));
            ASSERT_EQ(Names(), expected) << "digit " << i;
        }
        start += length + 2;
    }
}

TEST_F(ScoreFileTest, OddFilesLoadWithoutTrouble) {
    const std::string account = Scramble("me|pw", RegKey);
    const std::string good = Scramble(RecordText(Record("kept", 9)));
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> names;
        const char* regName;
    };
    const Case cases[] = {
        {"only the account line", account + "\r\n", {}, "me"},
        {"account line without its end", account, {}, "me"},
        {"empty file", "", {}, "XXX"},
        {"short lines between good ones", account + "\r\n|\r\na\r\n" + good + "\r\n1|\r\n\r\nab|\r\n", {"kept"}, "me"},
        {"line of plain text", account + "\r\n0|Cheater|0|99|0|0|0|0\r\n" + good + "\r\n", {"kept"}, "me"},
        {"LF line ends", account + "\n" + good + "\n", {"kept"}, "me"},
        {"binary noise", std::string("\0\xFF\r\n\r\r\n|||\n", 11) + good, {"kept"}, "XXX"},
    };
    for (const Case& c : cases) {
        MyName = "Unchanged";
        WriteBytes(c.bytes);
        Reload();
        EXPECT_EQ(Names(), c.names) << c.name;
        EXPECT_EQ(RegName, c.regName) << c.name;
        EXPECT_EQ(MyName, c.names.empty() ? "Unchanged" : c.names.front()) << c.name;
    }
}

// Every line is scrambled on its own, so lines moved around by hand still read: the list comes out
// newest first all the same, and the name offered next is that of the file's first record.
TEST_F(ScoreFileTest, LinesInAnyOrderLoadNewestFirst) {
    const std::string account = Scramble("me|pw", RegKey);
    std::string bytes = account + "\r\n";
    for (const auto& [name, stamp] : std::vector<std::pair<std::string, int64_t>>{{"mid", 5}, {"old", 1}, {"new", 9}})
        bytes += Scramble(RecordText(Record(name, stamp))) + "\r\n";
    WriteBytes(bytes);
    Reload();
    EXPECT_EQ(Names(), (std::vector<std::string>{"new", "mid", "old"}));
    EXPECT_EQ(MyName, "mid");
}

TEST_F(ScoreFileTest, NoFileChangesNothing) {
    RegName = "kept";
    MyName = "Me";
    Highscores = {Record("in memory", 1)};
    LoadScores();
    EXPECT_EQ(Names(), std::vector<std::string>{"in memory"});
    EXPECT_EQ(RegName, "kept");
    EXPECT_EQ(MyName, "Me");
}

// The settings panel's Apply reloads the display: the runs finished since start-up stay.
TEST_F(ScoreFileTest, DisplayReloadKeepsTheRunsSinceStartUp) {
    Highscores = {Record("saved", 1)};
    SaveScores();
    Reload();
    Highscores.push_front(Record("this session", 2));
    LoadScores();
    EXPECT_EQ(Names(), (std::vector<std::string>{"this session", "saved"}));
}

TEST_F(ScoreFileTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    Highscores = {Record("old", 1)};
    SaveScores();
    const std::string before = Bytes();
    OpenDebugLog("Debug.txt");

    // The file beside it cannot be made: a folder holds its name.
    fs::create_directory(folder_.Game() / "nuscores.dat.tmp");
    Highscores = {Record("new", 2), Record("old", 1)};
    SaveScores();
    EXPECT_EQ(Bytes(), before);
    fs::remove(folder_.Game() / "nuscores.dat.tmp");

    // The old file cannot be replaced: a folder holds its name.
    fs::remove(File());
    fs::create_directory(File());
    SaveScores();
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_FALSE(fs::exists(folder_.Game() / "nuscores.dat.tmp"));

    CloseDebugLog();
    const auto log = testfiles::ReadLines(folder_.Game() / "Debug.txt");
    EXPECT_EQ(log, (std::vector<std::string>{"\tCould not write nuscores.dat (the previous scores are kept)",
                                             "\tCould not replace nuscores.dat (the previous scores are kept)"}));
}

}  // namespace

namespace {

// The score file that the board's end-to-end test starts the game with: three runs as the game
// records them (score 0, no badges), saved by this code. The fixture must stay what this code
// writes and reads.
class ScoreFixtureTest : public ScoreFileTest {};

TEST_F(ScoreFixtureTest, BoardFixtureIsWhatTheGameWrites) {
    const std::filesystem::path fixture = std::filesystem::path(TEST_DATA_DIR) / "nuscores_three_runs.dat";
    Scores ann = Record("Ann", StampOf("13 Dec 2026", "20:01:02"));
    Scores bo = Record("Bo Lee", StampOf("14 Dec 2026", "09:30:00"));
    bo.Quit = 1;
    Scores cyd = Record("Cyd", StampOf("14 Dec 2026", "17:45:10"));
    Highscores = {ann, bo, cyd};
    SaveScores();
    EXPECT_EQ(Bytes(), TempFolder::ReadBytes(fixture));

    fs::copy_file(fixture, File(), fs::copy_options::overwrite_existing);
    Reload();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cyd", "Bo Lee", "Ann"}));
    EXPECT_EQ(Highscores.front().Timestamp, StampOf("14 Dec 2026", "17:45:10"));
}

}  // namespace

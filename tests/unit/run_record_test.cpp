// The record a finished run leaves behind: every value of the run carried into it, and the record
// on disk as soon as the run's end returns to the title screen.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/program.h"
#include "engine/strings.h"
#include "game/run_end.h"
#include "platform/files.h"
#include "run_fixture.h"
#include "scores/score_file.h"
#include "scores/scores.h"
#include "test_files.h"

namespace {

using runtest::RunTest;
namespace pt = plat::test;

class RunRecordTest : public RunTest {
protected:
    // A run whose every stored value differs from its neighbours and from 0, so a field that is
    // not copied, or copied from the wrong place, shows.
    static void DistinctRunValues() {
        score = 4321;
        Mybadges = 0x0000A5C3;  // badges 1, 2, 7, 8, 9, 11, 14 and 16
        MyName = "Tester";
        GameLevel = 2;
        GameMode = 1;
        GameFlags = 5;
        MyBest[0] = 777;  // never stored: a record's entry 0 stays 0
        for (int k = 1; k <= 30; ++k) MyBest[k] = 100 + 3 * k;
    }
};

TEST_F(RunRecordTest, RecordCarriesEveryValueOfTheRun) {
    DistinctRunValues();
    for (int end : {1, 99}) {
        runend = end;
        const Scores s = RunRecord();
        EXPECT_EQ(s.Score, 4321);
        EXPECT_EQ(s.Badges, 0x0000A5C3);
        EXPECT_EQ(s.Name, "Tester");
        EXPECT_EQ(s.Level, 2);
        EXPECT_EQ(s.GameMode, 1);
        EXPECT_EQ(s.GameFlags, 5);
        EXPECT_EQ(s.Quit, end == 99 ? 1 : 0) << "runend " << end;
        EXPECT_EQ(s.Best[0], 0);
        for (int k = 1; k <= 30; ++k) EXPECT_EQ(s.Best[k], 100 + 3 * k) << "Best[" << k << "]";
    }
}

// A kill or a crash at the title screen must not cost the run just finished: its record is in the
// score file when the run's end returns, with the name the player entered, before any exit.
TEST_F(RunRecordTest, FinishedRunIsOnDiskWhenItsEndReturns) {
    GetUniqueKey();
    DistinctRunValues();
    RegName = "acct";
    RegPass = "pass";
    runend = 99;
    Highscores.push_back(Scores{});  // an earlier run of this session, not yet on disk either
    Highscores.back().Name = "earlier";
    const std::string file = plat::CurrentDir() + "/nuscores.dat";
    ASSERT_FALSE(std::filesystem::exists(file));

    // The player adds a letter to the offered name; the fixture then confirms it with Return.
    bool typed = false;
    pt::OnFlip([&] {
        if (typed) return;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && d.text == "Enter Your Name") {
                pt::TypeChar('Z');
                typed = true;
                return;
            }
    });
    EndRun();
    pt::OnFlip(nullptr);

    ASSERT_NE(High, nullptr);
    EXPECT_EQ(High->Name, "TesterZ");
    const std::vector<std::string> lines = testfiles::ReadLines(file);
    ASSERT_EQ(lines.size(), 3u) << "the account line and both runs";
    EXPECT_EQ(Unscramble(lines[0], RegKey), "acct|pass");
    // Newest first: the run just finished, with every value it carried.
    EXPECT_EQ(Unscramble(lines[1]), RecordText(*High));
    Scores saved;
    ASSERT_TRUE(ParseRecord(Unscramble(lines[1]), saved));
    EXPECT_EQ(saved.Name, "TesterZ");
    EXPECT_EQ(saved.Score, 4321);
    EXPECT_EQ(saved.Badges, 0x0000A5C3);
    EXPECT_EQ(saved.Quit, 1);
    for (int k = 1; k <= 30; ++k) EXPECT_EQ(saved.Best[k], 100 + 3 * k) << "Best[" << k << "]";
    EXPECT_EQ(SplitText(Unscramble(lines[2]), "|", 2), "earlier");
}

}  // namespace

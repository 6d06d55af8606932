// The score board and history graph: ranking, pruning, scrolling, selection and the details box,
// on hand-made lists of records.
#include <climits>
#include <string>
#include <vector>

#include "engine/program.h"
#include "engine_fixture.h"
#include "platform/draw.h"
#include "platform/testing/test_backend.h"
#include "scores/score_tables.h"
#include "scores/scores.h"

namespace {

using enginetest::EngineTest;
namespace pt = plat::test;

constexpr int kX = 940, kW = 335;  // the title's panel on a 1280-wide virtual screen

class ScoreBoardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Font[1] = pt::FakeFont(12, 24);
        Font[3] = pt::FakeFont(8, 16);
        Font[4] = pt::FakeFont(10, 20);
        CommonIconsF = plat::CreateImage(16, 16, 8, 0);
        BadgeIcons = plat::CreateImage(64, 64, 16, 0);
        GameBadges = 16;
        DrawMax[1] = 100000;
        mx = my = -100;
    }

    // n matching records, newest first, named "r1" (newest) … "rn", each with the given score.
    static void Fill(std::list<Scores>& list, int n, int64_t score = 0) {
        for (int i = 1; i <= n; ++i) {
            Scores r;
            r.Name = "r" + std::to_string(i);
            r.Timestamp = 1000000 - i;
            r.Score = score;
            list.push_back(r);
        }
    }
    static std::vector<std::string> Board() {
        std::vector<std::string> names;
        for (int s = 1; s <= 25; ++s)
            if (HighTable[s]) names.push_back(HighTable[s]->Name);
        return names;
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& c : pt::DrawCalls())
            if (c.kind == pt::DrawKind::Text) texts.push_back(c.text);
        return texts;
    }
    static bool Drew(const std::string& text) {
        for (const std::string& t : Texts())
            if (t == text) return true;
        return false;
    }
    // White highlights at alpha 0.3 on board rows, by row number.
    static std::vector<int> HighlightedRows() {
        std::vector<int> rows;
        for (const auto& c : pt::DrawCalls())
            if (c.kind == pt::DrawKind::Rect && c.r == 255 && c.g == 255 && c.b == 255 &&
                std::abs(c.alpha - 0.3f) < 1e-4 && c.x == kX + 9)
                rows.push_back(static_cast<int>((c.y - (960 - 589)) / 17) + 1);
        return rows;
    }
    static void PointAtRow(int row) {
        mx = kX + 20;
        my = 960 - 589 + 17 * (row - 1) + 5;
    }
    static int64_t Call(int interactive = 1) {
        pt::ClearDrawCalls();
        return Graph(kX, kW, 0, 0, 0, interactive);
    }
};

TEST_F(ScoreBoardTest, AllScoresZeroListsThe25NewestOnTheBaseLine) {
    Fill(Highscores, 30);
    EXPECT_EQ(Call(), 0);
    std::vector<std::string> newest;
    for (int i = 1; i <= 25; ++i) newest.push_back("r" + std::to_string(i));
    EXPECT_EQ(Board(), newest);
    EXPECT_EQ(ThisIsHigh, HighTable[1]);
    int rows = 0, points = 0, links = 0;
    for (const auto& c : pt::DrawCalls()) {
        if (c.kind == pt::DrawKind::Text && c.text == "000000000000") ++rows;
        if (c.kind == pt::DrawKind::Image && c.handle == CommonIconsF) {
            ++points;
            EXPECT_FLOAT_EQ(c.y, 950);  // centred on the base line
            EXPECT_EQ(c.frame, 7);
            EXPECT_EQ(std::vector<int>({c.r, c.g, c.b}), std::vector<int>({255, 255, 80}));
        }
        if (c.kind == pt::DrawKind::Line && c.r == 255 && c.g == 80 && c.b == 80) ++links;
    }
    EXPECT_EQ(rows, 25);
    EXPECT_EQ(points, 18);  // columns of 18 from VScrw - 24 down to just right of x + 1
    EXPECT_EQ(links, 17);
}

// Heights are shares of the best score of the combination: the best run touches the graph's top
// line, half of it stands halfway up, and colours follow the height.
TEST_F(ScoreBoardTest, GraphHeightsAreSharesOfTheBestScore) {
    Fill(Highscores, 4);
    const int64_t scores[] = {10, 5, 0, 2};
    int i = 0;
    for (Scores& r : Highscores) r.Score = scores[i++];
    Scores other;  // another combination's higher score does not change the scale
    other.Score = 1000;
    other.Level = 1;
    Highscores.push_back(other);
    Call();
    std::vector<std::vector<float>> points;  // x, y, red of each point, newest first
    for (const auto& c : pt::DrawCalls())
        if (c.kind == pt::DrawKind::Image && c.handle == CommonIconsF)
            points.push_back({c.x, c.y, static_cast<float>(c.r)});
    const std::vector<std::vector<float>> expected = {
        {1256, 960 - 10 - 150, 105}, {1238, 960 - 10 - 75, 180}, {1220, 950, 255}, {1202, 960 - 10 - 30, 225}};
    EXPECT_EQ(points, expected);
}

TEST_F(ScoreBoardTest, RankingByScoreThenListOrder) {
    struct Case {
        const char* name;
        std::vector<int64_t> scores;  // newest first
        std::vector<std::string> board;
        int64_t result;
    };
    std::vector<std::string> first25;
    for (int i = 1; i <= 25; ++i) first25.push_back("r" + std::to_string(i));
    std::vector<std::string> withOldBest = {"r26"};
    for (int i = 1; i <= 24; ++i) withOldBest.push_back("r" + std::to_string(i));
    const Case cases[] = {
        {"equal scores keep list order", {3, 3, 1, 7}, {"r4", "r1", "r2", "r3"}, 7},
        {"a 26th equal to the lowest stays out", std::vector<int64_t>(26, 5), first25, 5},
        {"an old best goes to the top", [] {
             std::vector<int64_t> s(26, 5);
             s[25] = 6;
             return s;
         }(), withOldBest, 6},
        {"negative scores rank below zero", {-5, 0, INT64_MIN}, {"r2", "r1", "r3"}, 0},
        {"64-bit scores", {INT64_MAX - 1, INT64_MAX, INT64_MIN}, {"r2", "r1", "r3"}, INT64_MAX},
    };
    for (const Case& c : cases) {
        Highscores.clear();
        Fill(Highscores, static_cast<int>(c.scores.size()));
        int i = 0;
        for (Scores& r : Highscores) r.Score = c.scores[static_cast<size_t>(i++)];
        EXPECT_EQ(Call(0), c.result) << c.name;
        EXPECT_EQ(Board(), c.board) << c.name;
        EXPECT_EQ(Call(1), c.result) << c.name;
    }
}

TEST_F(ScoreBoardTest, OnlyMatchingRecordsCount) {
    Fill(Highscores, 4, 10);
    auto it = Highscores.begin();
    (it++)->Level = 1;
    (it++)->GameMode = 2;
    (it++)->GameFlags = 3;
    ThisIsHigh = nullptr;
    Highscores.back().Score = 4;
    EXPECT_EQ(Call(), 4);
    EXPECT_EQ(Board(), std::vector<std::string>{"r4"});
    EXPECT_EQ(Graph(kX, kW, 2, 0, 0, 1), 10);
    EXPECT_EQ(Board(), std::vector<std::string>{"r2"});
    Highscores.clear();
    const Scores* before = ThisIsHigh;
    EXPECT_EQ(Call(), 0);  // an empty board leaves the upload record alone
    EXPECT_EQ(ThisIsHigh, before);
}

// The other tabs of the title rank the board without showing it, even with a record selected.
TEST_F(ScoreBoardTest, ACallWithoutInteractionDrawsNothing) {
    Fill(Highscores, 3, 7);
    HoldMe = 1002;
    PointAtRow(1);
    Call(1);
    ASSERT_NE(drawscore, nullptr);
    EXPECT_EQ(Call(0), 7);
    EXPECT_EQ(Board(), (std::vector<std::string>{"r1", "r2", "r3"}));
    EXPECT_TRUE(pt::DrawCalls().empty());
}

TEST_F(ScoreBoardTest, InteractiveCallsPruneBeyondTheNewest50AndKeepTheBoard) {
    Fill(Highscores, 60);
    Call(0);
    EXPECT_EQ(Highscores.size(), 60u);
    Call(1);
    EXPECT_EQ(Highscores.size(), 50u);
    EXPECT_EQ(Highscores.back().Name, "r50");

    // The best record stays however old, as long as it is on the board.
    Highscores.clear();
    Fill(Highscores, 60);
    Highscores.back().Score = 100;
    Call(1);
    EXPECT_EQ(Highscores.size(), 51u);
    EXPECT_EQ(Highscores.back().Name, "r60");
    EXPECT_EQ(Board().front(), "r60");
}

TEST_F(ScoreBoardTest, PrunedSelectionIsShownThisFrameAndGoneTheNext) {
    Fill(Highscores, 60);
    HoldMe = 55;
    Call(1);
    EXPECT_TRUE(Drew("r55"));  // the details box of this frame still shows it
    EXPECT_EQ(drawscore, nullptr);
    EXPECT_EQ(High, nullptr);
    for (const Scores& r : Highscores) EXPECT_NE(r.Name, "r55");
    Call(1);
    EXPECT_FALSE(Drew("r55"));
    EXPECT_EQ(drawscore, nullptr);  // 55 is beyond the 50 records left: nothing is selected
}

TEST_F(ScoreBoardTest, SelectionsBeyondTheListSelectNothing) {
    Fill(Highscores, 5);
    for (int hold : {6, 40, 1006, 1025, 5000, -3}) {
        HoldMe = hold;
        Call(1);
        EXPECT_EQ(drawscore, nullptr) << hold;
    }
    HoldMe = 5;
    Call(1);
    ASSERT_NE(drawscore, nullptr);
    EXPECT_EQ(drawscore->Name, "r5");
    HoldMe = 1002;
    Call(1);
    ASSERT_NE(drawscore, nullptr);
    EXPECT_EQ(drawscore->Name, "r2");
    EXPECT_EQ(High, drawscore);
}

TEST_F(ScoreBoardTest, ScrollStepsBy8AndStopsAtBothEnds) {
    Fill(Highscores, 3);
    mx = 1280 - kW - 32 + 10;
    my = 960 - 100;
    for (int i = 0; i < 200; ++i) Call(1);
    EXPECT_EQ(fscroll, 1000);
    Call(0);  // a call without drawing does not scroll
    EXPECT_EQ(fscroll, 1000);
    mx = 1280 - 20;
    Call(1);
    EXPECT_EQ(fscroll, 992);
    for (int i = 0; i < 200; ++i) Call(1);
    EXPECT_EQ(fscroll, 0);
}

// Scrolling moves the columns right, so older records come into view on the left.
TEST_F(ScoreBoardTest, ScrolledGraphShowsOlderRecords) {
    Fill(Highscores, 30);
    fscroll = 180;
    Call();
    std::vector<float> xs;
    for (const auto& c : pt::DrawCalls())
        if (c.kind == pt::DrawKind::Image && c.handle == CommonIconsF) xs.push_back(c.x);
    ASSERT_EQ(xs.size(), 28u);  // ten columns more than unscrolled
    EXPECT_FLOAT_EQ(xs.front(), 1280 - 24 + 180);
    EXPECT_FLOAT_EQ(xs.back(), 1280 - 24 + 180 - 27 * 18);
}

TEST_F(ScoreBoardTest, LongNameIsCutInTheTableAndWholeInTheDetails) {
    Fill(Highscores, 2);
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    Highscores.front().Name = name;
    Highscores.front().Best[30] = 1;
    Highscores.front().Badges = 0b101;
    Highscores.front().Timestamp = 65151597909;
    PointAtRow(1);
    Call(1);
    EXPECT_TRUE(Drew(name.substr(0, 24)));
    EXPECT_TRUE(Drew(name));
    EXPECT_TRUE(Drew("Complete!"));
    EXPECT_TRUE(Drew("25-12-2026, 10:05:09"));
    std::vector<int> badges;
    for (const auto& c : pt::DrawCalls())
        if (c.kind == pt::DrawKind::Image && c.handle == BadgeIcons) badges.push_back(c.frame);
    EXPECT_EQ(badges, (std::vector<int>{0, 2}));
}

TEST_F(ScoreBoardTest, NegativeScoreIsPaddedAndDrawnBelowTheBaseLine) {
    Fill(Highscores, 1, -5);
    PointAtRow(1);
    Call(1);
    EXPECT_TRUE(Drew("0000000000-5"));
    EXPECT_TRUE(Drew("-5"));
    for (const auto& c : pt::DrawCalls()) {
        if (c.kind == pt::DrawKind::Image && c.handle == CommonIconsF) {
            EXPECT_GT(c.y, 950);
        }
    }
}

TEST_F(ScoreBoardTest, HoverOverOneRowWhileAnotherIsHeldHighlightsBoth) {
    Fill(Highscores, 4);
    HoldMe = 1001;
    PointAtRow(3);
    Call(1);
    EXPECT_EQ(HighlightedRows(), (std::vector<int>{1, 3}));
    ASSERT_NE(drawscore, nullptr);
    EXPECT_EQ(drawscore->Name, "r3");
    EXPECT_TRUE(Drew("r3"));

    // A click on the hovered row holds it.
    pt::SetMouseButton(1, true);
    Call(1);
    EXPECT_EQ(HoldMe, 1003);
    pt::SetMouseButton(1, false);

    // A row held below the hovered one does not take the details back.
    PointAtRow(1);
    Call(1);
    EXPECT_EQ(HighlightedRows(), std::vector<int>{1});
    ASSERT_NE(drawscore, nullptr);
    EXPECT_EQ(drawscore->Name, "r1");
}

TEST_F(ScoreBoardTest, GraphColumnsSelectOnClickAndTheNewestOnRequest) {
    Fill(Highscores, 5);
    // The newest record's column is the rightmost one, at x = VScrw - 24.
    mx = 1280 - 24;
    my = 960 - 100;
    pt::SetMouseButton(1, true);
    Call(1);
    EXPECT_EQ(HoldMe, 1);
    pt::SetMouseButton(1, false);
    bool columnLit = false;  // the pointed column is lit across the graph's height
    for (const auto& c : pt::DrawCalls())
        if (c.kind == pt::DrawKind::Rect && c.r == 255 && c.g == 255 && c.b == 255 && c.x == 1280 - 24 - 9 &&
            c.y == 960 - 160 && c.w == 19 && c.h == 150)
            columnLit = true;
    EXPECT_TRUE(columnLit);

    // Hovering the newest column while an older one is held shows the hovered record.
    HoldMe = 3;
    Call(1);
    ASSERT_NE(drawscore, nullptr);
    EXPECT_EQ(drawscore->Name, "r1");

    mx = my = -100;
    HoldMe = 0;
    GetTheLastOne = 1;
    Call(1);
    EXPECT_EQ(HoldMe, 1);
    EXPECT_EQ(GetTheLastOne, 0);
    EXPECT_EQ(HighlightedRows(), std::vector<int>{1});  // a graph selection shows in its row too
}

TEST_F(ScoreBoardTest, AltGraphWalksTheDownloadedTable) {
    Fill(Highscores, 3, 1);
    Fill(AltScores, 60, 2);
    for (Scores& r : AltScores) r.GameMode = -1;
    AltScores.front().Name = "online best";
    AltScores.front().Score = 9;
    Graph(kX, kW, 0, 0, 0, 0);
    const Scores* local = ThisIsHigh;
    ASSERT_NE(local, nullptr);

    HoldMe = 1001;
    pt::ClearDrawCalls();
    EXPECT_EQ(AltGraph(kX, kW, -1, 0, 0, 1), 9);
    EXPECT_EQ(ThisIsHigh, local);  // never the upload record
    EXPECT_EQ(AltScores.size(), 50u);
    EXPECT_EQ(Highscores.size(), 3u);
    EXPECT_TRUE(Drew("online best"));
    bool green = false;
    for (const auto& c : pt::DrawCalls())
        if (c.kind == pt::DrawKind::Rect && c.r == 125 && c.g == 180 && c.b == 125 && c.w == kW) green = true;
    EXPECT_TRUE(green);
}

}  // namespace

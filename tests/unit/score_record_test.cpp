// The score record's order, bit flags and badges, time stamps and the calendar helpers.
#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <string>

#include "audio/sfx.h"
#include "engine/frame.h"
#include "engine/settings.h"
#include "engine_fixture.h"
#include "platform/testing/test_backend.h"
#include "scores/score_tables.h"
#include "scores/scores.h"

namespace {

using enginetest::EngineTest;
namespace pt = plat::test;

// Builds a record with only the stamp, score and name set, so each ordering test states only the
// fields it relies on.
Scores Stamped(int64_t stamp, int64_t score = 0, const std::string& name = "") {
    Scores r;
    r.Timestamp = stamp;
    r.Score = score;
    r.Name = name;
    return r;
}

// The order follows Timestamp alone, largest first. "old" has the top score (900) but the smallest
// stamp (100), so stamps 160, 130 and 100 give "new mid old". Compare answers 0 for equal stamps
// and 1 against a null record.
TEST(ScoreRecordTest, NewestFirstWhateverTheScores) {
    std::list<Scores> list = {Stamped(100, 900, "old"), Stamped(160, 0, "new"), Stamped(130, 5, "mid")};
    SortNewestFirst(list);
    std::string order;
    for (const Scores& r : list) order += r.Name + " ";
    EXPECT_EQ(order, "new mid old ");

    const Scores a = Stamped(100);
    const Scores b = Stamped(100);
    EXPECT_EQ(a.Compare(&b), 0);
    EXPECT_EQ(a.Compare(nullptr), 1);
}

// The gaps make a difference whose low 32 bits read 0 (2^32) or negative (2^31), so the order
// holds only if the whole 64-bit stamps are compared. A negative Compare result puts the receiver
// first. The INT64_MIN and INT64_MAX pair has a difference that does not fit even in 64 bits.
TEST(ScoreRecordTest, StampsThatDifferOnlyAboveBit31StillOrder) {
    // 2^32 apart: the low 32 bits of the difference are 0, and 2^31 apart they are negative.
    const int64_t base = int64_t{65151597909};
    for (int64_t gap : {int64_t{1} << 32, int64_t{1} << 31, (int64_t{1} << 33) + 5}) {
        const Scores older = Stamped(base, 0, "older");
        const Scores newer = Stamped(base + gap, 0, "newer");
        EXPECT_LT(newer.Compare(&older), 0) << gap;
        EXPECT_GT(older.Compare(&newer), 0) << gap;
        std::list<Scores> list = {older, newer};
        SortNewestFirst(list);
        EXPECT_EQ(list.front().Name, "newer") << gap;
    }
    const Scores low = Stamped(INT64_MIN), high = Stamped(INT64_MAX);
    EXPECT_LT(high.Compare(&low), 0);
}

// Stamps 5, 7, 5, 5: "x" (7) moves to the front while "a", "b" and "c" keep their given order, so
// the sort is stable and gives "xabc".
TEST(ScoreRecordTest, EqualStampsKeepTheirListOrder) {
    std::list<Scores> list = {Stamped(5, 0, "a"), Stamped(7, 0, "x"), Stamped(5, 0, "b"), Stamped(5, 0, "c")};
    SortNewestFirst(list);
    std::string order;
    for (const Scores& r : list) order += r.Name;
    EXPECT_EQ(order, "xabc");
}

// Flag n is bit n−1, so flags run from 1 to 32. 5 is binary 101, which sets flags 1 and 3.
// INT32_MIN has only bit 31 set, which is flag 32.
TEST(BitFlagsTest, FlagsReadAndWriteInsideTheirWord) {
    EXPECT_EQ(GetFlag(5, 1), 1);
    EXPECT_EQ(GetFlag(5, 2), 0);
    EXPECT_EQ(GetFlag(5, 3), 1);
    EXPECT_EQ(GetFlag(INT32_MIN, 32), 1);
    EXPECT_EQ(GetFlag(1 << 30, 31), 1);
    // Flags 1, 31 and 32 set.
    const int32_t bits1_31_32 = static_cast<int32_t>(0xC0000001u);
    EXPECT_EQ(SetFlag(bits1_31_32, 2, 1), 3);
    EXPECT_EQ(SetFlag(3, 1, 0), 2);
    EXPECT_EQ(SetFlag(0, 30, 1), 1 << 29);
    EXPECT_EQ(SetFlag(2, 2, 1), 2);  // setting a set flag does not carry into the next
    // Flag numbers that do not exist: no shift by 32 or more, no flag changed.
    for (int n : {-5, 0, 33, 40, 1000}) EXPECT_EQ(GetFlag(-1, n), 0) << n;
    // GetFlag reads flags 31 and 32, but SetFlag is expected to leave the word unchanged for them
    // as well as for numbers outside 1 to 32.
    for (int n : {-5, 0, 31, 32, 33, 1000}) EXPECT_EQ(SetFlag(7, n, 1), 7) << n;
}

class BadgeTest : public EngineTest {};

// Badge 3 is flag 3, which is bit 2, so Mybadges becomes 4. Its title is BadgeT[2], since the
// table counts from zero, and it is followed by " : ". The sound cued is BadgeGet (77).
TEST_F(BadgeTest, BadgeSetsItsFlagCommentsAndPlaysOnTheNextEffectsSlot) {
    Options[11] = 100;
    Options[12] = 50;
    BadgeGet = 77;
    BadgeT[2] = "Third";
    // Starting the slot counter at 255 lets the test see where GiveBadge moves it; it is checked
    // as 20 afterwards.
    LChan = 255;
    pt::SetAudioDrivers({"MIXR dummy"});
    EXPECT_EQ(GiveBadge(3), 0);
    EXPECT_EQ(Mybadges, 4);
    ASSERT_FALSE(comments.empty());
    EXPECT_EQ(comments.back().txt, "Third : ");
    EXPECT_EQ(comments.back().c, 1);
    EXPECT_EQ(LChan, 20);
    bool cued = false;
    for (const auto& call : pt::ChannelCalls())
        if (call.op == pt::ChannelOp::Cue && call.sound == 77) cued = true;
    EXPECT_TRUE(cued);

    // Numbers without a badge change nothing and read no title outside the table.
    comments.clear();
    // 0, 17, −1 and 1000 lie outside 1 to 16. Badge 16, the top one, sets flag 16.
    for (int n : {0, 17, -1, 1000}) GiveBadge(n);
    EXPECT_EQ(Mybadges, 4);
    EXPECT_TRUE(comments.empty());
    GiveBadge(16);
    EXPECT_EQ(GetFlag(Mybadges, 16), 1);
}

// Pairs a date and time as given in text with the stamp they pack into, and with the dd-mm-yyyy
// and hh:mm:ss text shown back.
struct StampCase {
    const char* date;
    const char* time;
    int64_t stamp;
    const char* shownDate;
    const char* shownTime;
};

// A stamp is year×32140800 + month×2678400 + day×86400 + seconds of the day, so each month spans
// 31 days and each year 372. For 25 Dec 2026 10:05:09 that is 65117260800 + 32140800 + 2160000 +
// 36309 = 65151597909. The last case shows that a lower-case month name is read too.
TEST(TimestampTest, StampsPackTheDateAndTimeAndShowThemBack) {
    const StampCase cases[] = {
        {"25 Dec 2026", "10:05:09", 65151597909, "25-12-2026", "10:05:09"},
        {"31 May 2026", "00:00:00", 2026 * 32140800LL + 5 * 2678400LL + 31 * 86400LL, "31-05-2026", "00:00:00"},
        {"31 Dec 2026", "23:59:59", 2026 * 32140800LL + 12 * 2678400LL + 31 * 86400LL + 86399, "31-12-2026",
         "23:59:59"},
        {"01 Jan 2027", "00:00:00", 2027 * 32140800LL + 2678400LL + 86400LL, "01-01-2027", "00:00:00"},
        {"29 Feb 2024", "12:00:00", 2024 * 32140800LL + 2 * 2678400LL + 29 * 86400LL + 43200, "29-02-2024",
         "12:00:00"},
        {"01 Mar 2024", "00:00:01", 2024 * 32140800LL + 3 * 2678400LL + 86400LL + 1, "01-03-2024", "00:00:01"},
        {"13 dec 2026", "22:03:05", 2026 * 32140800LL + 12 * 2678400LL + 13 * 86400LL + 79385, "13-12-2026",
         "22:03:05"},
    };
    for (const StampCase& c : cases) {
        EXPECT_EQ(StampOf(c.date, c.time), c.stamp) << c.date;
        EXPECT_EQ(StampDate(c.stamp), c.shownDate) << c.date;
        EXPECT_EQ(StampTime(c.stamp), c.shownTime) << c.date;
    }
    // Later moments have larger stamps across a day, a month and a year end.
    EXPECT_LT(StampOf("31 Dec 2026", "23:59:59"), StampOf("01 Jan 2027", "00:00:00"));
    EXPECT_LT(StampOf("31 Jan 2026", "23:59:59"), StampOf("01 Feb 2026", "00:00:00"));
    EXPECT_LT(StampOf("28 Feb 2026", "23:59:59"), StampOf("01 Mar 2026", "00:00:00"));
}

TEST(TimestampTest, OtherLayoutsNeverFail) {
    EXPECT_EQ(StampOf("", ""), 0);
    EXPECT_EQ(StampOf("hello there", "xx"), 0);
    // An unknown month name counts as month 0, while the day and year are still read.
    EXPECT_EQ(StampOf("13 Foo 2026", "00:00:00"), 2026 * 32140800LL + 13 * 86400LL);  // month 0
    // Fields are taken by position: the year is characters 8–11 ("-202"), made positive.
    EXPECT_EQ(StampOf("-5 Jan -2026", "-1:00:00"), 202 * 32140800LL + 2678400LL + 5 * 86400LL + 3600);
    // "1" and "1" read as day 1 and hour 1, giving 86400 + 3600. The month and year that are
    // absent count as 0.
    EXPECT_EQ(StampOf("1", "1"), 86400LL + 3600);
    // Stamps that no date gives still show without trouble.
    for (int64_t s : {int64_t{0}, int64_t{-1}, INT64_MAX, INT64_MIN}) {
        EXPECT_FALSE(StampDate(s).empty());
        EXPECT_FALSE(StampTime(s).empty());
    }
}

class TimestampClockTest : public EngineTest {};

// With no date, or an empty one, the backend's date and time are stamped. A day earlier is exactly
// 86400 less.
TEST_F(TimestampClockTest, TimestampReadsThePlatformsDateAndTime) {
    pt::SetDateTime("25 Dec 2026", "10:05:09");
    EXPECT_EQ(Timestamp(), 65151597909);
    EXPECT_EQ(Timestamp(""), 65151597909);
    // A given date takes the clock's time.
    EXPECT_EQ(Timestamp("24 Dec 2026"), 65151597909 - 86400);
}

// 3723000 ms is 3723 s, or 1 h 2 min 3 s. INT32_MAX ms is 2147483 s, or 596 h 31 min 23 s. The
// hours are shown modulo 24 (596 mod 24 = 20), which gives "20:31:23".
TEST(CalendarTest, MillisecondsWeekdaysMonthLengthsAndNames) {
    EXPECT_EQ(MillstoTime(3723000, 1, 1, 1), "01:02:03");
    EXPECT_EQ(MillstoTime(3723000, 0, 1, 1), "01:02");
    EXPECT_EQ(MillstoTime(3723000, 1, 0, 1), "0103");
    EXPECT_EQ(MillstoTime(3723000, 1, 1, 0), "02:03");
    EXPECT_EQ(MillstoTime(0, 0, 0, 0), "");
    EXPECT_EQ(MillstoTime(INT32_MAX, 1, 1, 1), "20:31:23");

    // 0 is Sunday: 13 Dec 2026 is a Sunday and the next day gives 1. 1 Jan 2000, a Saturday, gives
    // 6, and 29 Feb 2024, a Thursday, gives 4.
    EXPECT_EQ(CalenderDay("13-12-2026"), 0);
    EXPECT_EQ(CalenderDay("01-01-2000"), 6);
    EXPECT_EQ(CalenderDay("29-02-2024"), 4);
    EXPECT_EQ(CalenderDay("14-12-2026"), 1);

    // The month length is taken from the mm field of a dd-mm-yyyy date. Month 13 and an empty date
    // give 31.
    EXPECT_EQ(CalenderDays("01-02-2024"), 29);
    EXPECT_EQ(CalenderDays("01-02-2100"), 29);
    EXPECT_EQ(CalenderDays("01-02-2026"), 28);
    EXPECT_EQ(CalenderDays("01-04-2026"), 30);
    EXPECT_EQ(CalenderDays("01-13-2026"), 31);
    EXPECT_EQ(CalenderDays(""), 31);

    // The second argument picks the short name (0) or the full one (1). Month numbers outside 1 to
    // 12 and any other style give an empty name.
    EXPECT_EQ(MonthName(5, 0), "May");
    EXPECT_EQ(MonthName(5, 1), "May");
    EXPECT_EQ(MonthName(9, 1), "September");
    EXPECT_EQ(MonthName(1, 0), "Jan");
    EXPECT_EQ(MonthName(13, 1), "");
    EXPECT_EQ(MonthName(0, 0), "");
    EXPECT_EQ(MonthName(3, 2), "");
}

}  // namespace

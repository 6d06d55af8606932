// Calendar-seconds time stamps: every month has 31 days and every year 12 such months, so
// stamp = year × 32,140,800 + month × 2,678,400 + day × 86,400 + hour × 3,600 + minute × 60 + second.
// Stamps grow with the date and the clock; their differences are not exact real seconds.
#pragma once
#include <cstdint>
#include <string>

// Stamp of a date text "DD Mon YYYY" (English month abbreviation, any case; "" for today) at the
// current clock time. Unknown months count as 0 and fields without digits as 0.
int64_t Timestamp(const std::string& date = "");
// The same from explicit date and time texts ("DD Mon YYYY", "HH:MM:SS"): the pure part, for tests
// and for callers that hold one clock reading already.
int64_t StampOf(const std::string& date, const std::string& time);

std::string StampTime(int64_t stamp);  // "HH:MM:SS"
std::string StampDate(int64_t stamp);  // "DD-MM-YYYY"

// Milliseconds as text: seconds, minutes and hours each two digits when asked for, ":" between two
// neighbours that are both shown ("01:02:03", "01:02", "0103").
std::string MillstoTime(int32_t ms, int withSeconds, int withMinutes, int withHours);
// Weekday (0 Sunday … 6 Saturday) and days in the month of a "DD-MM-YYYY" text.
int CalenderDay(const std::string& date);
int CalenderDays(const std::string& date);
// "Jan" … "Dec" (long 0) or "January" … "December" (long 1); "" for anything else.
std::string MonthName(int month, int longName);

/*
 * Turns date and time texts into one count of seconds and back, and formats durations, weekdays,
 * month lengths and month names. StampOf reads fixed character positions and weights each field
 * with a fixed unit: every month counts as 31 days and every year as 12 such months. Because of
 * those fixed units, StampDate and StampTime can undo a stamp by plain division.
 */
#include "scores/timestamps.h"

#include <cmath>

#include "engine/strings.h"
#include "platform/runtime.h"

namespace {

constexpr int64_t kDay = 24 * 60 * 60;
constexpr int64_t kMonth = 31 * kDay;
constexpr int64_t kYear = 12 * kMonth;

const char* const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Characters first..first+count-1 (1-based) of a text, as much of them as there is.
std::string Mid(const std::string& text, size_t first, size_t count) {
    // A start before 1 or past the end gives "", and a count running past the end is cut short.
    if (first < 1 || first > text.size()) return "";
    return text.substr(first - 1, count);
}

// Absolute value that cannot overflow: the most negative value saturates.
int64_t AbsLong(int64_t v) { return v < 0 ? (v == INT64_MIN ? INT64_MAX : -v) : v; }

int64_t FieldValue(const std::string& text, size_t first, size_t count) {
    return AbsLong(plat::TextToLong(Mid(text, first, count)));
}

// Last `width` characters of zeros followed by the number.
std::string Padded(int64_t n, size_t width) {
    // Longer numbers lose their leading digits: 12345 at width 4 gives "2345", while 7 at width 2
    // gives "07".
    const std::string s = std::string(width, '0') + std::to_string(n);
    return s.substr(s.size() - width);
}

}  // namespace

int64_t StampOf(const std::string& date, const std::string& time) {
    const std::string upper = UpperText(date);
    const int64_t year = FieldValue(upper, 8, 4);
    // The month is matched by its three-letter name in any case; an unknown name leaves month 0.
    const std::string monthText = Mid(upper, 4, 3);
    int64_t month = 0;
    for (int m = 0; m < 12; ++m)
        if (monthText == UpperText(kShortMonths[m])) month = m + 1;
    const int64_t day = FieldValue(upper, 1, 2);
    const int64_t hour = FieldValue(time, 1, 2);
    const int64_t minute = FieldValue(time, 4, 2);
    const int64_t second = FieldValue(time, 7, 2);
    // Every field has at most four digits, so the sum stays far inside 64 bits.
    return year * kYear + month * kMonth + day * kDay + hour * 3600 + minute * 60 + second;
}

int64_t Timestamp(const std::string& date) {
    // One reading of the clock for both texts: a run that ends at midnight must not pair the old
    // day with the new day's time.
    const auto [today, now] = plat::CurrentDateTime();
    // An empty date stands for today.
    return StampOf(date.empty() ? today : date, now);
}

std::string StampTime(int64_t stamp) {
    // Whole days drop out through the % 24, so 3,725 seconds past a day's start gives "01:02:05".
    return Padded((stamp / 3600) % 24, 2) + ":" + Padded((stamp / 60) % 60, 2) + ":" + Padded(stamp % 60, 2);
}

std::string StampDate(int64_t stamp) {
    // Subtracting 32 days removes the month-1 and day-1 offsets. Day 5 of month 3 of year 1 is 372
    // + 93 + 5 = 470 days, so n = 438, which gives day 5, month 3 and year 0001.
    const int64_t n = stamp / kDay - 32;
    return Padded(n % 31 + 1, 2) + "-" + Padded((n / 31) % 12 + 1, 2) + "-" + Padded(n / 372, 4);
}

std::string MillstoTime(int32_t ms, int withSeconds, int withMinutes, int withHours) {
    std::string text;
    int32_t s = ms / 1000;
    // A part is shown only when its flag is exactly 1: 3,725,000 ms with all three flags gives
    // "01:02:05".
    if (withSeconds == 1) text = Padded(s % 60, 2);
    s /= 60;
    if (withSeconds == 1 && withMinutes == 1) text = ":" + text;
    if (withMinutes == 1) text = Padded(s % 60, 2) + text;
    s /= 60;
    if (withMinutes == 1 && withHours == 1) text = ":" + text;
    if (withHours == 1) text = Padded(s % 24, 2) + text;
    return text;
}

int CalenderDay(const std::string& date) {
    const int64_t d = plat::TextToInt(Mid(date, 1, 2));
    // Months are counted from March, so January and February become months 11 and 12 of the year
    // before.
    int64_t m = plat::TextToInt(Mid(date, 4, 2)) - 2;
    int64_t Y = plat::TextToInt(Mid(date, 7, 4));
    if (m < 1) {
        m += 12;
        Y -= 1;
    }
    const int64_t y = Y % 100;
    const int64_t c = (Y - y) / 100;
    const double sum = static_cast<double>(d) + std::floor((13.0 * m - 1.0) / 5.0) + y + y / 4 + c / 4 - 2 * c;
    // fmod keeps the sign of a negative sum, so 7 is added to keep the result in 0–6.
    int w = static_cast<int>(std::fmod(sum, 7.0));
    if (w < 0) w += 7;
    return w;
}

int CalenderDays(const std::string& date) {
    const int month = plat::TextToInt(Mid(date, 4, 2));
    const int year = plat::TextToInt(Mid(date, 7, 4));
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    // February has 29 days in every year divisible by 4.
    if (month == 2) return year % 4 == 0 ? 29 : 28;
    return 31;
}

std::string MonthName(int month, int longName) {
    if (month < 1 || month > 12) return "";
    if (longName == 0) return kShortMonths[month - 1];
    if (longName == 1) return kLongMonths[month - 1];
    return "";
}

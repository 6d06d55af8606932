// The runtime functions that do not depend on the backend: date and time texts, degree
// trigonometry and text-to-integer conversion.
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>

#include "platform/common/clock_text.h"
#include "platform/runtime.h"

namespace plat {
namespace common {
namespace {

// When set, CurrentDate and CurrentTime answer this text instead of the clock's; SetFixedDateTime
// with nullopt hands them back to the clock.
std::optional<std::string> g_fixedDate;
std::optional<std::string> g_fixedTime;

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

}  // namespace

std::string FormatDate(const std::tm& when) {
    // strftime's %b follows the locale; the texts written into file names and logs must not.
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = when.tm_mon;
    // A month outside 0..11 falls back to January so the table index never leaves the array;
    // tm_year counts from 1900, hence the addition.
    if (month < 0 || month > 11) month = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d %s %04d", when.tm_mday, kMonths[month], when.tm_year + 1900);
    return buf;
}

std::string FormatTime(const std::tm& when) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", when.tm_hour, when.tm_min, when.tm_sec);
    return buf;
}

std::string LocalDate() { return FormatDate(LocalNow()); }
std::string LocalTime() { return FormatTime(LocalNow()); }

void SetFixedDateTime(std::optional<std::string> date, std::optional<std::string> time) {
    g_fixedDate = std::move(date);
    g_fixedTime = std::move(time);
}

}  // namespace common

std::string CurrentDate() { return common::g_fixedDate ? *common::g_fixedDate : common::LocalDate(); }

std::string CurrentTime() { return common::g_fixedTime ? *common::g_fixedTime : common::LocalTime(); }

std::pair<std::string, std::string> CurrentDateTime() {
    // The clock is read once so the date and the time come from the same instant; separate
    // CurrentDate and CurrentTime calls could straddle midnight.
    const std::tm now = common::LocalNow();
    return {common::g_fixedDate ? *common::g_fixedDate : common::FormatDate(now),
            common::g_fixedTime ? *common::g_fixedTime : common::FormatTime(now)};
}

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;

// Blanks, sign, digits; the magnitude is capped at `limit` (+1 for negatives) so any length of
// digits saturates without overflowing.
template <typename Int>
Int ParseInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    using U = std::make_unsigned_t<Int>;
    const U maxPositive = static_cast<U>(std::numeric_limits<Int>::max());
    // For int32_t the cap is 2147483647 when positive and 2147483648 when negative, the magnitude
    // of the minimum.
    const U cap = negative ? maxPositive + 1 : maxPositive;
    U magnitude = 0;
    // Parsing stops at the first non-digit, so "12ab" gives 12, and text with no digits, such as
    // "" or "  -", gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const U digit = static_cast<U>(text[i] - '0');
        // This tests magnitude * 10 + digit > cap without computing it, so nothing overflows; once
        // at cap it stays there, making "99999999999" give 2147483647.
        if (magnitude > (cap - digit) / 10) {
            magnitude = cap;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (!negative) return static_cast<Int>(magnitude);
    // The minimum's magnitude cannot be negated inside Int, so "-2147483648" returns the minimum
    // directly.
    if (magnitude == maxPositive + 1) return std::numeric_limits<Int>::min();
    return -static_cast<Int>(magnitude);
}
}  // namespace

double SinDeg(double deg) { return std::sin(deg * kDegToRad); }
double CosDeg(double deg) { return std::cos(deg * kDegToRad); }
// The result is in degrees between −180 and 180, following atan2's quadrant rules.
double ATan2Deg(double y, double x) { return std::atan2(y, x) / kDegToRad; }

int32_t TextToInt(const std::string& text) { return ParseInteger<int32_t>(text); }
int64_t TextToLong(const std::string& text) { return ParseInteger<int64_t>(text); }

}  // namespace plat

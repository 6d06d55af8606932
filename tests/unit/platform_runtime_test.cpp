/*
 * Pins the runtime layer's text-to-number conversions, its trigonometry in degrees, and its date
 * and time formats. TextToInt and TextToLong skip leading whitespace, take one optional sign and
 * then digits, and stop at the first other character. They clamp to their type's range instead of
 * wrapping, and give 0 when no digit follows the sign. The date test also sets a non-English
 * LC_TIME locale to show that LocalDate still writes English month names.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

#include "platform/common/clock_text.h"
#include "platform/runtime.h"

namespace {

// "- 5" gives 0 because the space ends the number before any digit, and "3.9" gives 3 because the
// point ends it.
TEST(PlatformRuntime, TextToIntTable) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"42", 42},
        {"  42", 42},
        {"\t-17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"3.9", 3},
        {"- 5", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-2147483649", std::numeric_limits<int32_t>::min()},
        {"99999999999999999999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999999999999999999", std::numeric_limits<int32_t>::min()},
    };
    // The text is printed in quotes on failure so that empty and whitespace cases can be read.
    for (const Case& c : cases) EXPECT_EQ(plat::TextToInt(c.text), c.value) << '"' << c.text << '"';
}

// 9223372036854775808 is one past the int64 maximum, so it clamps to the maximum, while its
// negative is exactly the minimum.
TEST(PlatformRuntime, TextToLongTable) {
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {
        {"", 0},
        {"x1", 0},
        {" 1234567890123", 1234567890123LL},
        {"-1234567890123", -1234567890123LL},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"-9223372036854775809", std::numeric_limits<int64_t>::min()},
        {"123456789012345678901234567890", std::numeric_limits<int64_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::TextToLong(c.text), c.value) << '"' << c.text << '"';
}

// ATan2Deg takes y first: (1, 0) points along +y at 90 degrees, and (-1, -1) lies at -135.
TEST(PlatformRuntime, DegreeTrigonometry) {
    EXPECT_NEAR(plat::SinDeg(90), 1.0, 1e-12);
    EXPECT_NEAR(plat::SinDeg(-30), -0.5, 1e-12);
    EXPECT_NEAR(plat::CosDeg(180), -1.0, 1e-12);
    EXPECT_NEAR(plat::ATan2Deg(1, 0), 90.0, 1e-9);
    EXPECT_NEAR(plat::ATan2Deg(-1, -1), -135.0, 1e-9);
}

// std::tm counts years from 1900 and months from 0; the fields not set here stay zero.
std::tm Moment(int year, int month, int day, int h, int m, int s) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    return tm;
}

TEST(PlatformRuntime, DateAndTimeFormats) {
    // Dates are a two-digit day, a three-letter English month and a four-digit year; times are
    // zero-padded 24-hour.
    EXPECT_EQ(plat::common::FormatDate(Moment(2026, 12, 13, 22, 3, 5)), "13 Dec 2026");
    EXPECT_EQ(plat::common::FormatDate(Moment(2027, 1, 4, 0, 0, 0)), "04 Jan 2027");
    EXPECT_EQ(plat::common::FormatTime(Moment(2027, 1, 4, 7, 8, 9)), "07:08:09");
    EXPECT_EQ(plat::common::FormatTime(Moment(2027, 1, 4, 23, 59, 59)), "23:59:59");
}

TEST(PlatformRuntime, LocalDateHasEnglishMonthWhateverTheLocale) {
    // Several spellings are tried because locale names differ between systems; setlocale returns
    // null for each one that is not installed.
    const char* localeNames[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "es_ES.UTF-8"};
    const char* set = nullptr;
    for (const char* name : localeNames)
        if ((set = std::setlocale(LC_TIME, name))) break;
    // The set-up generates de_DE.UTF-8; without any such locale this test could not fail.
    ASSERT_NE(set, nullptr) << "no non-English locale installed (tools/setup.sh generates de_DE.UTF-8)";
    const std::string date = plat::common::LocalDate();
    // Restores the C locale so the change does not reach later tests.
    std::setlocale(LC_TIME, "C");
    // "DD Mon YYYY" is 11 characters, with the month at offsets 3–5.
    ASSERT_EQ(date.size(), 11u) << date;
    const std::string month = date.substr(3, 3);
    const std::string all = "JanFebMarAprMayJunJulAugSepOctNovDec";
    EXPECT_NE(all.find(month), std::string::npos) << date;
    // Requiring an offset that is a multiple of 3 rules out matches that straddle two names, such
    // as "anF".
    EXPECT_EQ(all.find(month) % 3, 0u) << date;
}

}  // namespace

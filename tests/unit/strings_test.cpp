/*
 * Tests the engine's string and small helper routines one at a time: clamping, mouse rectangle
 * tests, text field splitting, INI line halves, hex parsing, shuffling, XOR coding and run-length
 * coding. The mouse tests drive the routines through the global pointer positions mx, my and wx,
 * wy. The shuffle and XOR tests seed the platform random generator so their draws repeat from run
 * to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/frame.h"
#include "engine/strings.h"
#include "platform/random.h"

// Limit takes the lower of value and high, then the higher of that and low, so low wins when the
// limits are crossed. For example, Limit(5, 10, 0) is min(5, 0) = 0, then max(0, 10) = 10. A NaN
// value comes out as the lower limit.
TEST(StringsTest, ClampsLowerToHighFirstThenRaiseToLow) {
    EXPECT_EQ(Limit(5, 10, 0), 10);
    EXPECT_EQ(Limit(-3, 0, 100), 0);
    EXPECT_EQ(Limit(150, 0, 100), 100);
    EXPECT_EQ(Limit(42, 0, 100), 42);
    EXPECT_FLOAT_EQ(LimitF(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(LimitF(-0.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(LimitF(0.5f, 1.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(LimitF(std::nanf(""), 0.25f, 1.0f), 0.25f);
}

// Mousein(x, y, w, h) is true only strictly inside x to x+w and y to y+h, here 10 to 30 and 20 to
// 60. Each edge pixel misses and the pixel just inside hits. Each pass moves the other coordinate
// pair far away, showing Mousein reads only mx, my and MouseWasin only wx, wy.
TEST(StringsTest, MouseTestsAreStrictOnEveryEdge) {
    struct Case {
        int px, py, expected;
    };
    // Rectangle x 10..30, y 20..60.
    const Case cases[] = {{10, 40, 0}, {11, 40, 1}, {30, 40, 0}, {29, 40, 1},
                          {20, 20, 0}, {20, 21, 1}, {20, 60, 0}, {20, 59, 1}};
    for (const Case& c : cases) {
        mx = c.px;
        my = c.py;
        wx = -1000;
        wy = -1000;
        EXPECT_EQ(Mousein(10, 20, 20, 40), c.expected) << c.px << "," << c.py;
        EXPECT_EQ(MouseWasin(10, 20, 20, 40), 0);
        wx = c.px;
        wy = c.py;
        mx = my = -1000;
        EXPECT_EQ(MouseWasin(10, 20, 20, 40), c.expected) << c.px << "," << c.py;
        EXPECT_EQ(Mousein(10, 20, 20, 40), 0);
    }
}

// SplitText returns field n counted from 1, reads any n of 0 or below as 1, and answers "-+-" once
// n passes the last field. The whole text is trimmed first, so a leading tab or trailing CR LF
// vanishes. With alsoBlank set, "ab cd,ef gh" splits into ab, cd and ef gh.
TEST(StringsTest, SplitTextFields) {
    struct Case {
        std::string text, delimiter;
        int n, alsoBlank;
        std::string expected;
    };
    const Case cases[] = {
        {"a,b,c", ",", 1, 0, "a"},
        {"a,b,c", ",", 3, 0, "c"},
        {"a,b,c", ",", 4, 0, "-+-"},
        {" a,b ", ",", 1, 0, "a"},
        {"\t a,b \r\n", ",", 2, 0, "b"},
        {"a,,c", ",", 2, 0, ""},
        {"a,,c", ",", 3, 0, "c"},
        {"abc", ",", 1, 0, "abc"},
        {"abc", ",", 2, 0, "abc"},  // the first pass cannot notice the missing delimiter
        {"abc", ",", 3, 0, "-+-"},
        {"a,b", ",", 0, 0, "a"},
        {"a,b", ",", -7, 0, "a"},
        {"a,", ",", 2, 0, ""},
        {"a,", ",", 3, 0, "-+-"},
        {"", ",", 1, 0, ""},
        {"", ",", 2, 0, ""},
        {"", ",", 3, 0, "-+-"},
        {"a, b ,c", ",", 2, 0, " b "},  // fields are not trimmed
        {"key=val=x", "=", 2, 0, "val"},
        {"a,b", ",", 2147483647, 0, "-+-"},
        // A blank ends a field only while a delimiter still follows.
        {"ab cd,ef gh", ",", 1, 1, "ab"},
        {"ab cd,ef gh", ",", 2, 1, "cd"},
        {"ab cd,ef gh", ",", 3, 1, "ef gh"},
        {"ab cd,ef gh", ",", 4, 1, "-+-"},
        {"ab cd,ef gh", ",", 2, 0, "ef gh"},
        {"ab cd,ef gh", ",", 1, 0, "ab cd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitText(c.text, c.delimiter, c.n, c.alsoBlank), c.expected)
            << "'" << c.text << "' field " << c.n << " blank " << c.alsoBlank;
}

// IniLeft gives the trimmed, upper-cased text before the first '='. IniRight gives the trimmed
// text up to the next '=', so "a = b = c" yields "b". A line with no '=' gives its whole trimmed
// text to both halves.
TEST(StringsTest, IniHalvesOfALine) {
    EXPECT_EQ(IniLeft("  Width = 1024 "), "WIDTH");
    EXPECT_EQ(IniRight("  Width = 1024 "), "1024");
    EXPECT_EQ(IniLeft(" ess "), "ESS");
    EXPECT_EQ(IniRight(" ess "), "ess");
    EXPECT_EQ(IniRight("a = b = c"), "b");
    EXPECT_EQ(IniRight("a ="), "");
}

// Digits 0-9 and A-F add their value, and any other character still takes a place but adds 0. So
// "1f" is 1 × 16 + 0 = 16, and "G-1" is 1. The sum is kept in 32 bits, so "FFFFFFFF" is -1 and a
// ninth digit pushes the first one out.
TEST(StringsTest, Hex2Int) {
    EXPECT_EQ(Hex2Int("1F"), 31);
    EXPECT_EQ(Hex2Int("1f"), 16);
    EXPECT_EQ(Hex2Int("FFFFFFFF"), -1);
    EXPECT_EQ(Hex2Int("80000000"), -2147483647 - 1);
    EXPECT_EQ(Hex2Int("123456789"), 0x23456789);  // wraps past 32 bits
    EXPECT_EQ(Hex2Int(""), 0);
    EXPECT_EQ(Hex2Int("G-1"), 1);
    EXPECT_EQ(Hex2Int("\xC1\xFF"), 0);
}

// Sorting both texts shows the shuffle only reorders bytes. Replaying text.size() draws of Rand(1,
// size) from the same seed must leave the generator where ShuffleString left it, which pins it to
// one such draw per character. The same seed also repeats the same order.
TEST(StringsTest, ShuffleKeepsTheCharactersAndDrawsOncePerCharacter) {
    EXPECT_EQ(ShuffleString(""), "");
    const std::string text = "abcdefghij\xE9";
    plat::SeedRnd(12345);
    std::string shuffled = ShuffleString(text);
    const int next = plat::Rand(0, 1000000);
    std::string a = shuffled, b = text;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    plat::SeedRnd(12345);
    for (size_t i = 0; i < text.size(); ++i) plat::Rand(1, static_cast<int>(text.size()));
    EXPECT_EQ(plat::Rand(0, 1000000), next);
    plat::SeedRnd(12345);
    EXPECT_EQ(ShuffleString(text), shuffled);
}

// Random texts of 2 to 64 bytes must decode back unchanged and keep their length. A one-byte text
// comes out as a single NUL both ways.
TEST(StringsTest, XorDecryptUndoesXorEncrypt) {
    plat::SeedRnd(7);
    for (int len = 2; len <= 64; ++len) {
        std::string t;
        for (int i = 0; i < len; ++i) t += static_cast<char>(plat::Rand(0, 255));
        std::string e = XorEncrypt(t);
        EXPECT_EQ(e.size(), t.size());
        EXPECT_EQ(XorDecrypt(e), t) << "length " << len;
    }
    EXPECT_EQ(XorDecrypt(XorEncrypt("aa")), "aa");
    EXPECT_NE(XorEncrypt("Hello world"), "Hello world");
    EXPECT_EQ(XorEncrypt("x"), std::string(1, '\0'));
    EXPECT_EQ(XorDecrypt("x"), std::string(1, '\0'));
    EXPECT_EQ(XorEncrypt(""), "");
}

// Each run becomes a count letter followed by its byte: A-Z count 1 to 26 and a-z count 27 to 52.
// So 60 'q' is z (52) then H (8), and 53 'r' is z then A. A blank follows every ten groups, but
// not at the very end.
TEST(StringsTest, RunLengthCoding) {
    const std::string sixty(60, 'q');
    std::string twelveRuns;
    for (int i = 0; i < 12; ++i) twelveRuns += static_cast<char>(i % 2 ? 'x' : 'y');
    std::string tenRuns = twelveRuns.substr(0, 10);
    struct Case {
        std::string text, coded;
    };
    const Case cases[] = {
        {"aaab", "CaAb"},
        {sixty, "zqHq"},
        {std::string(26, 'r'), "Zr"},
        {std::string(27, 'r'), "ar"},
        {std::string(52, 'r'), "zr"},
        {std::string(53, 'r'), "zrAr"},
        {twelveRuns, "AyAxAyAxAyAxAyAxAyAx AyAx"},
        {tenRuns, "AyAxAyAxAyAxAyAxAyAx"},  // no blank at the end
        {"  \xFF", "B A\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Zovrunch(c.text), c.coded);
        EXPECT_EQ(Zuovrunch(c.coded), c.text) << c.coded;
    }
    std::string long_text;
    // Neighbouring runs cycle through a, b and c, so they never merge: 35 groups, giving blanks
    // after groups 10, 20 and 30.
    for (int i = 0; i < 35; ++i) long_text += std::string(static_cast<size_t>(i % 7 + 1), static_cast<char>('a' + i % 3));
    std::string coded = Zovrunch(long_text);
    EXPECT_EQ(std::count(coded.begin(), coded.end(), ' '), 3);
    EXPECT_EQ(Zuovrunch(coded), long_text);
    EXPECT_EQ(Zovrunch(""), std::string("A\xFF"));
}

// Decoding passes over blanks and over a character such as '1' that is not a count letter, so
// "1Ab" still yields the "b" group.
TEST(StringsTest, RunLengthDecodingOfBrokenTexts) {
    struct Case {
        std::string coded, text;
    };
    const Case cases[] = {
        {"", ""},
        {"A", ""},     // a count letter with nothing after it adds nothing
        {"CaA", "aaa"},  // a lone letter at the end is not read as a group
        {"  ", ""},
        {"1Ab", "b"},
        {"[x", std::string(21, 'x')},  // codes 91-122 count code - 70
    };
    for (const Case& c : cases) EXPECT_EQ(Zuovrunch(c.coded), c.text) << c.coded;
}

// TrimText drops control characters and blanks at both ends but keeps the space inside. UpperText
// leaves the byte 0xE9 unchanged.
TEST(StringsTest, TrimAndUpper) {
    EXPECT_EQ(TrimText(std::string("\x01 \tab c\r\n ", 10)), "ab c");
    EXPECT_EQ(TrimText("\xA0x\xA0"), "\xA0x\xA0");  // Latin-1 characters above 127 are not blanks
    EXPECT_EQ(UpperText("OpenAL soft\xE9"), "OPENAL SOFT\xE9");
}

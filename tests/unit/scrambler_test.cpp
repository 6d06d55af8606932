// The scrambler: round trips, the fixed constants (golden lines), and refusal of every damaged or
// malformed line.
#include <gtest/gtest.h>

#include <string>

#include "platform/random.h"
#include "scores/score_file.h"
#include "scores/scrambler.h"

namespace {

const std::string kZeroBest = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

class ScramblerTest : public ::testing::Test {
protected:
    void SetUp() override { GetUniqueKey(); }
};

bool AllUpperHex(const std::string& s) {
    return s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

TEST_F(ScramblerTest, PerGameKeyAlternatesPrintableCharactersOfTitleAndGameKey) {
    // "Fenwix's Drubble" (16) and the 31-character GameKey: 2 × 47 characters.
    ASSERT_EQ(GameUniqueKey.size(), 94u);
    for (char c : GameUniqueKey) {
        EXPECT_GE(static_cast<unsigned char>(c), 33);
        EXPECT_LE(static_cast<unsigned char>(c), 126);
    }
}

// These lines were written by the first build of the scrambler. Every score file and every account
// line depends on the constants: if this test fails, the constants changed and every player's
// scores would be lost. Change the code back, not the test.
TEST_F(ScramblerTest, GoldenLinesPinTheConstants) {
    const std::string record = "0|Player|0|65151597909|0|0|0|0" + kBestSeparator + kZeroBest;
    const std::string recordLine =
        "383045305728050569270411255104304F43085979456953152A37267D455D464C010727421B1D5B4930090044202521"
        "593023486030250C5039460A6642065C405C663C44421F780B220754356263255363331C3B793A0C3E603C577C5C7C9F"
        "72693B007F1C2D7077054C406249737F4C6E";
    EXPECT_EQ(Scramble(record), recordLine);
    EXPECT_EQ(Unscramble(recordLine), record);
    EXPECT_EQ(recordLine.size(), 2 * (record.size() + 12));

    const std::string accountLine = "130366141B754458595E3D5E3D79031212641102757E086700";
    EXPECT_EQ(Scramble("Fenwix|secret", RegKey), accountLine);
    EXPECT_EQ(Unscramble(accountLine, RegKey), "Fenwix|secret");
}

TEST_F(ScramblerTest, RandomTextsOfEveryByteComeBackWithBothKeys) {
    plat::SeedRnd(20261214);
    for (const std::string& key : {std::string(), RegKey}) {
        for (int round = 0; round < 400; ++round) {
            const int length = plat::Rand(1, 120);
            std::string text;
            for (int i = 0; i < length; ++i) text += static_cast<char>(plat::Rand(1, 255));
            const std::string line = Scramble(text, key);
            ASSERT_EQ(line.size(), 2 * (text.size() + 12));
            ASSERT_TRUE(AllUpperHex(line));
            ASSERT_EQ(Unscramble(line, key), text) << "round " << round;
        }
    }
}

TEST_F(ScramblerTest, EmptyKeyMeansThePerGameKey) {
    const std::string text = "12|Some One|3|4";
    EXPECT_EQ(Scramble(text, ""), Scramble(text, GameUniqueKey));
    EXPECT_EQ(Unscramble(Scramble(text, GameUniqueKey), ""), text);
    EXPECT_EQ(Scramble(std::string(40, 'x')).size(), 104u);
}

TEST_F(ScramblerTest, AnotherKeyOrAnyChangedPairIsRefused) {
    const std::string text = "0|Player|0|65151597909|0|0|0|0";
    const std::string line = Scramble(text);
    EXPECT_EQ(Unscramble(line, RegKey), "XXX");
    EXPECT_EQ(Unscramble(Scramble(text, RegKey)), "XXX");

    static const char kHex[] = "0123456789ABCDEF";
    int accepted = 0;
    for (size_t pair = 0; pair < line.size() / 2; ++pair) {
        for (int value = 0; value < 256; ++value) {
            std::string changed = line;
            changed[2 * pair] = kHex[value >> 4];
            changed[2 * pair + 1] = kHex[value & 15];
            if (changed == line) continue;
            if (Unscramble(changed) != "XXX") ++accepted;
        }
    }
    EXPECT_EQ(accepted, 0);
}

// A changed pair almost always breaks the outer checksum first, so the tests above never reach the
// inner one. This line holds the golden record with its name edited to "Playes" and the outer
// layer rebuilt around it: its outer checksum is right, the inner one (446877, the unedited
// record's) is not.
TEST_F(ScramblerTest, LineWhoseOuterChecksumHoldsFailsOnTheInnerOne) {
    const std::string resealed =
        "20132B7336345E70267C387A412E6F1A6B1561455B3B3B2E1C2C2B72780F2A1A644C6A6F1D751B693A517A416A347B"
        "26347C19142C2D663A674D042D2B651E4307323D3F6A180A0C734D753827678D39483D3F6E55783747765F594F313E"
        "6D0D6F2E146F445B4C5563630B4F624973744B69";
    ASSERT_EQ(resealed.size(), 2 * (30 + kBestSeparator.size() + kZeroBest.size() + 12));
    EXPECT_EQ(Unscramble(resealed), "XXX");
}

TEST_F(ScramblerTest, TrailingOddDigitIsIgnored) {
    const std::string line = Scramble("a|b");
    EXPECT_EQ(Unscramble(line + "7"), "a|b");
    EXPECT_EQ(Unscramble(line + "Z"), "a|b");
}

TEST_F(ScramblerTest, ShortOrMalformedLinesAnswerXXX) {
    const std::string good = Scramble("x|y");
    std::string lower = good;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A letter O typed for a zero: a hexadecimal reading would take it for the zero it replaced.
    std::string letterO = good;
    ASSERT_NE(good.find('0'), std::string::npos);
    letterO[good.find('0')] = 'O';
    const std::string cases[] = {
        "",
        "A",
        "ABC",
        std::string(24, '0'),   // twelve pairs: the two checksum fields alone
        std::string(26, '0'),   // thirteen pairs of zeros
        std::string(400, 'F'),  // long, all bytes 255
        good.substr(0, good.size() - 2),
        "G" + good.substr(1),
        lower,
        good.substr(0, 10) + " " + good.substr(11),
        std::string(26, '-'),
        letterO,
    };
    for (const std::string& line : cases) EXPECT_EQ(Unscramble(line), "XXX") << line;
    // The empty text, which no caller sends, still scrambles without trouble.
    EXPECT_EQ(Scramble("").size(), 24u);
    EXPECT_EQ(Unscramble(Scramble("")), "XXX");
}

TEST_F(ScramblerTest, WorksBeforeTheKeyIsBuilt) {
    const std::string saved = GameUniqueKey;
    GameUniqueKey.clear();
    EXPECT_EQ(Unscramble(Scramble("a|b")), "a|b");
    GameUniqueKey = saved;
}

}  // namespace

// The song-rule reader on texts built here, and the note table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/music.h"
#include "audio/song_rules.h"

namespace {

const char* const kAllHeaders = "[DRUMS]\n[CHORDS]\n[BASS]\n[MELODY]\n[ACCOMPANY]\n";

TEST(SongRules, SectionsStretchRulesAndPatternLines) {
    const std::string text =
        "; a note before any section\n"
        "\"1 2\" outside a section is ignored\n"
        "  [drums]  \r\n"
        "\"1 2 \"\r\n"
        "   \"3\"\"4\"   \n"
        "STRETCH=FALSE\n"
        "[Unknown]\n"
        "\"5\"\n"  // an unknown header leaves the drums current
        "[CHORDS]]\n"
        "stretch double\n"
        "\"qwer\"\n"
        "plain words are ignored\n"
        "[BASS\n"
        "Stretch = random+\n"
        "\"\"\n"  // only quotes: a line of length 0
        "[MELODY]\n"
        "STRETCH RANDOM\n"
        "STRETCH SOMETIMES\n"  // names no rule: RANDOM stays
        "[ACCOMPANY]\n";
    const ZovM_SongRules rules = ZovM_ReadRules(text);
    ASSERT_EQ(rules.error, "");
    EXPECT_EQ(rules.lines[ZovM_Drums], (std::vector<std::string>{"1 2 ", "34", "5"}));
    EXPECT_EQ(rules.lines[ZovM_ChordSection], (std::vector<std::string>{"qwer"}));
    EXPECT_EQ(rules.lines[ZovM_Bass], (std::vector<std::string>{""}));
    EXPECT_TRUE(rules.lines[ZovM_Melody].empty());
    EXPECT_TRUE(rules.lines[ZovM_Accompany].empty());
    const int stretch[5] = {0, -2, 2, 1, -1};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(rules.stretch[s], stretch[s]) << "section " << s;
}

TEST(SongRules, ASectionKeepsAtMost998Lines) {
    std::string text = kAllHeaders;
    text += "[BASS]\n";
    for (int i = 1; i <= 1005; ++i) text += "\"" + std::to_string(i) + "\"\n";
    const ZovM_SongRules rules = ZovM_ReadRules(text);
    ASSERT_EQ(rules.error, "");
    ASSERT_EQ(rules.lines[ZovM_Bass].size(), 998u);
    EXPECT_EQ(rules.lines[ZovM_Bass].back(), "998");
}

TEST(SongRules, MalformedFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::string longLine = "[DRUMS]\n\"" + std::string(ZovM_MaxRuleLine, '1') + "\"\n";
    const std::vector<Case> cases = {
        {"empty file", "", "no section [DRUMS]"},
        {"no bass header", "[DRUMS]\n[CHORDS]\n\"q\"\n[MELODY]\n[ACCOMPANY]\n", "no section [BASS]"},
        {"overlong line", kAllHeaders + longLine, "line 7 longer than 1024"},
        {"NUL byte", kAllHeaders + std::string("\"1\0 2\"\n", 7), "control character in line 6"},
        {"binary junk", std::string("\x7f" "ELF\x02\x01\x01", 7) + kAllHeaders, "control character in line 1"},
        {"too large", kAllHeaders + std::string(ZovM_MaxRuleBytes, '\n'), "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        const ZovM_SongRules rules = ZovM_ReadRules(c.text);
        EXPECT_EQ(rules.error, c.reason) << c.what;
        for (const auto& lines : rules.lines) EXPECT_TRUE(lines.empty()) << c.what;
    }
    // At the limits, and with the Latin-1 letters of an 8-bit text, a file is still read.
    const std::string atLimit = "\"" + std::string(ZovM_MaxRuleLine - 2, '1') + "\"";
    EXPECT_EQ(ZovM_ReadRules(kAllHeaders + atLimit + "\n\"\xe9\"\t\n").error, "");
}

TEST(NoteTable, KeysAreEqualTemperedRatiosOfQ) {
    const std::string keys = "zsxdcvgbhnjmq2w3er5t6y7ui9o0p[=]";
    for (size_t k = 0; k < keys.size(); ++k) {
        const double expected = std::pow(2.0, (static_cast<double>(k) - 12) / 12);
        // Four places at the lower octaves, doubled above: within half a per mille throughout.
        EXPECT_NEAR(ZovM_NoteVal(keys[k]) / expected, 1.0, 0.0005) << keys[k];
        if (k >= 12) {
            EXPECT_EQ(ZovM_NoteVal(keys[k]), 2 * ZovM_NoteVal(keys[k - 12])) << keys[k];
        }
    }
    EXPECT_EQ(ZovM_NoteVal('s'), 0.5295f);
    EXPECT_EQ(ZovM_NoteVal('Q'), 1.0f);
    EXPECT_EQ(ZovM_NoteVal('Z'), 0.5f);
    for (char other : {'k', 'K', 'a', '1', '4', '8', ' ', '-', '\0', '\xe9'}) EXPECT_EQ(ZovM_NoteVal(other), 0.0f) << other;
}

}  // namespace

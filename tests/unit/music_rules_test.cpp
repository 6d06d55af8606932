// The song-rule reader on texts built here, and the note table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/music.h"
#include "audio/song_rules.h"

namespace {

// Tests the song-rule reader ZovM_ReadRules on texts built here and the key table of ZovM_NoteVal.
// Each reader test builds one text, reads it once and compares three results: the quoted pattern
// lines kept per section in rules.lines, the STRETCH value per section in rules.stretch, and
// rules.error. Together the tests pin which lines count as headers, rules or patterns, the
// per-section line cap, the per-line length limit and the whole-file byte cap. kAllHeaders names
// every section once, so lines after it belong to the last header that follows it.
const char* const kAllHeaders = "[DRUMS]\n[CHORDS]\n[BASS]\n[MELODY]\n[ACCOMPANY]\n";

TEST(SongRules, SectionsStretchRulesAndPatternLines) {
    // Headers match in any case, with surrounding spaces, CR LF, an extra closing bracket or none
    // at all. Quoted parts on one line are joined, so "3""4" gives "34", and spaces inside quotes
    // are kept. Text outside quotes and lines before the first header add nothing.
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
    // Each entry is the STRETCH value expected for a section, taken in the order drums, chords,
    // bass, melody, accompaniment: FALSE gives 0, DOUBLE gives -2, RANDOM+ gives 2 and RANDOM
    // gives 1. The accompaniment has no rule and so keeps the default -1.
    const int stretch[5] = {0, -2, 2, 1, -1};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(rules.stretch[s], stretch[s]) << "section " << s;
}

TEST(SongRules, ASectionKeepsAtMost998Lines) {
    std::string text = kAllHeaders;
    text += "[BASS]\n";
    // 1005 numbered lines go to the bass section. Only the first 998 are kept; the rest are
    // dropped without an error, so the last kept line is "998".
    for (int i = 1; i <= 1005; ++i) text += "\"" + std::to_string(i) + "\"\n";
    const ZovM_SongRules rules = ZovM_ReadRules(text);
    ASSERT_EQ(rules.error, "");
    ASSERT_EQ(rules.lines[ZovM_Bass].size(), 998u);
    EXPECT_EQ(rules.lines[ZovM_Bass].back(), "998");
}

TEST(SongRules, WhatAFileHoldsIsReadAndTheRestIgnored) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string text;
        Lines read[ZovM_SectionCount];  // drums, chords, bass, melody, accompaniment
        // -1 is the value a section keeps when no STRETCH rule is read for it, so most cases leave
        // this field at its default.
        int drumsStretch = -1;
    };
    // A quoted line of ZovM_MaxRuleLine characters in total, quotes included, is still kept. One
    // character more, as in overLimit, drops the whole line rather than cutting it short, and the
    // lines around it are still read.
    const std::string atLimit(ZovM_MaxRuleLine - 2, '2');  // with its quotes, a line at the limit
    const std::string overLimit(ZovM_MaxRuleLine - 1, '2');
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"only the bass section", "[BASS]\n\"q\"\n", {{}, {}, {"q"}, {}, {}}},
        {"sections in another order, one left out",
         "[melody]\n\"w\"\n[DRUMS]\n\"1\"\n[ACCOMPANY]\n\"e\"\n",
         {{"1"}, {}, {}, {"w"}, {"e"}}},
        {"over-long line between two kept ones",
         "[DRUMS]\n\"1\"\n\"" + overLimit + "\"\n\"3\"\n",
         {{"1", "3"}, {}, {}, {}, {}}},
        {"line at the limit, ending in CR LF", "[DRUMS]\r\n\"" + atLimit + "\"\r\n", {{atLimit}, {}, {}, {}, {}}},
        {"over-long header is no header",
         "[DRUMS]\n[BASS" + std::string(ZovM_MaxRuleLine, ']') + "\n\"1\"\n",
         {{"1"}, {}, {}, {}, {}}},
        {"over-long STRETCH rule is no rule",
         "[DRUMS]\nSTRETCH FALSE\nSTRETCH" + std::string(ZovM_MaxRuleLine, ' ') + "DOUBLE\n\"1\"\n",
         {{"1"}, {}, {}, {}, {}},
         0},
        {"byte-order mark before the first header",
         "\xEF\xBB\xBF[DRUMS]\r\n\"1\"\r\n[CHORDS]\r\n\"qwer\"\r\n",
         {{"1"}, {"qwer"}, {}, {}, {}}},
        {"form feeds between sections and in a line",
         "[DRUMS]\n\"1 2\"\n\f\n[BASS]\n\"q\fw\"\n\f[MELODY]\n\"e\"\n",  // a header after a form feed is none
         {{"1 2"}, {}, {"q\fw", "e"}, {}, {}}},
        {"Ctrl-Z at the end", "[CHORDS]\r\n\"qwer\"\r\n\x1a", {{}, {"qwer"}, {}, {}, {}}},
        {"NUL and DEL in a line", "[DRUMS]\n" + std::string("\"1\0 2\x7f\"\n", 8), {{std::string("1\0 2\x7f", 5)}, {}, {}, {}, {}}},
        {"Latin-1 letters and tabs", "[MELODY]\n\t\"q\xe9w\"\t\n", {{}, {}, {}, {"q\xe9w"}, {}}},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\"1\"", 19), {}},
    };
    // Odd input never yields an error. Each case only changes what is kept, and a case with no
    // STRETCH rule expects the drums to stay at -1.
    for (const Case& c : cases) {
        const ZovM_SongRules rules = ZovM_ReadRules(c.text);
        EXPECT_EQ(rules.error, "") << c.what;
        for (int s = 0; s < ZovM_SectionCount; ++s) EXPECT_EQ(rules.lines[s], c.read[s]) << c.what << ", section " << s;
        EXPECT_EQ(rules.stretch[ZovM_Drums], c.drumsStretch) << c.what;
    }
}

TEST(SongRules, FiveFullSectionsAtTheLineLimitAreReadAndOnlyLargerFilesRefused) {
    const char* const headers[] = {"[DRUMS]", "[CHORDS]", "[BASS]", "[MELODY]", "[ACCOMPANY]"};
    const std::string pattern(ZovM_MaxRuleLine - 2, '1');
    const std::string line = "\"" + pattern + "\"\r\n";
    std::string full;
    for (const char* header : headers) {
        full += std::string(header) + "\r\nSTRETCH FALSE\r\n";
        for (int i = 0; i < ZovM_LinesPerSection; ++i) full += line;
    }
    // The full file has to fit under the byte cap. Otherwise this test would check the refusal
    // instead of five sections each at the line cap with lines at the length limit.
    ASSERT_LE(full.size(), ZovM_MaxRuleBytes);
    const ZovM_SongRules rules = ZovM_ReadRules(full);
    ASSERT_EQ(rules.error, "");
    for (int s = 0; s < ZovM_SectionCount; ++s) {
        ASSERT_EQ(rules.lines[s].size(), static_cast<size_t>(ZovM_LinesPerSection)) << s;
        EXPECT_EQ(rules.lines[s].back(), pattern) << s;
        EXPECT_EQ(rules.stretch[s], 0) << s;
    }
    // At the cap exactly it is still read; one byte more and the whole file is refused.
    full.resize(ZovM_MaxRuleBytes, '\n');
    EXPECT_EQ(ZovM_ReadRules(full).error, "");
    full += '\n';
    const ZovM_SongRules refused = ZovM_ReadRules(full);
    EXPECT_EQ(refused.error, "larger than 5130000 bytes");
    // A refused file keeps nothing at all: no pattern lines, and every section keeps the default
    // stretch of -1.
    for (int s = 0; s < ZovM_SectionCount; ++s) {
        EXPECT_TRUE(refused.lines[s].empty()) << s;
        EXPECT_EQ(refused.stretch[s], -1) << s;
    }
}

TEST(NoteTable, KeysAreEqualTemperedRatiosOfQ) {
    const std::string keys = "zsxdcvgbhnjmq2w3er5t6y7ui9o0p[=]";
    for (size_t k = 0; k < keys.size(); ++k) {
        // Key index k is 12 semitones below 'q' when k is 0. For example 'z' at k=0 gives 2^(-1) =
        // 0.5, 'q' at k=12 gives 1.0, and 's' at k=1 gives about 0.52973.
        const double expected = std::pow(2.0, (static_cast<double>(k) - 12) / 12);
        // Four places at the lower octaves, doubled above: within half a per mille throughout.
        EXPECT_NEAR(ZovM_NoteVal(keys[k]) / expected, 1.0, 0.0005) << keys[k];
        if (k >= 12) {
            // Each key in the upper row must equal exactly twice its counterpart one octave below,
            // not merely come close to it.
            EXPECT_EQ(ZovM_NoteVal(keys[k]), 2 * ZovM_NoteVal(keys[k - 12])) << keys[k];
        }
    }
    // The stored 0.5295 differs from 0.52973 by a ratio of about 0.99956, which is inside the
    // 0.0005 tolerance checked above.
    EXPECT_EQ(ZovM_NoteVal('s'), 0.5295f);
    // Upper-case letters give the same value as their lower-case keys.
    EXPECT_EQ(ZovM_NoteVal('Q'), 1.0f);
    EXPECT_EQ(ZovM_NoteVal('Z'), 0.5f);
    // Any character that is not in the key string, including NUL and a high byte, gives 0.
    for (char other : {'k', 'K', 'a', '1', '4', '8', ' ', '-', '\0', '\xe9'}) EXPECT_EQ(ZovM_NoteVal(other), 0.0f) << other;
}

}  // namespace

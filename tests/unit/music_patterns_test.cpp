// Songs and patterns: seeded line choices, stretching, chord sequences, variants, mutes, and the
// starts that must not happen.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "audio/song_rules.h"
#include "engine/debug_log.h"
#include "tests/unit/music_fixture.h"

namespace {

using musictest::MusicTest;
using musictest::Rules;

// Everything a pattern is built from, and the pattern itself.
struct Snapshot {
    std::string chord, a, b, bass, melody, accompany;
    std::vector<int> use, mute, ahead, go;
    std::vector<float> pattern;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    Snapshot s{ZovM_Chord, ZovM_DrumloopA, ZovM_DrumloopB, ZovM_BassBeat, ZovM_MelodyBeat, ZovM_MelodyBeatB,
               {}, {}, {}, {}, {}};
    s.use.assign(std::begin(ZovM_PatternUse), std::end(ZovM_PatternUse));
    s.mute.assign(std::begin(ZovM_Mute), std::end(ZovM_Mute));
    s.ahead.assign(std::begin(ZovM_MuteAhead), std::end(ZovM_MuteAhead));
    s.go.assign(std::begin(ZovM_MuteAheadGo), std::end(ZovM_MuteAheadGo));
    s.pattern.assign(std::begin(ZovM_Pattern), std::end(ZovM_Pattern));
    return s;
}

// A song of several lines a section, so that seeds choose among them.
Rules Varied() {
    Rules r;
    r.drums = "STRETCH RANDOM+\n\"1 2 \"\n\"3344\"\n\"5 6 7 8 \"\n\"12\"";
    r.chords = "\"qwerqwer\"\n\"zxcv\"\n\"qqqqwwwwqqqq\"";
    r.bass = "STRETCH RANDOM\n\"q w \"\n\"e  r\"\n\"z x c v \"";
    r.melody = "\"q2w3e\"\n\"  t y u i\"";
    r.accompany = "STRETCH DOUBLE\n\"q\"\n\"w e\"";
    return r;
}

std::vector<Snapshot> Song(int seed, int patterns) {
    ZovM_NewSong("song", seed, 250);
    std::vector<Snapshot> out{Take()};
    for (int i = 1; i < patterns; ++i) {
        ZovM_NextPattern();
        out.push_back(Take());
    }
    return out;
}

TEST_F(MusicTest, SameSeedAndRulesGiveTheSameSong) {
    StartSong(Varied());
    for (int seed : {42, 0, -7, INT_MAX, INT_MIN}) {
        const auto first = Song(seed, 40);
        const auto second = Song(seed, 40);
        EXPECT_TRUE(first == second) << "seed " << seed;
        EXPECT_EQ(ZovM_SongSeed, seed);
    }
    // Seed −1 takes the clock.
    plat::test::SetClock(5000000123);
    Song(-1, 1);
    EXPECT_EQ(ZovM_SongSeed, static_cast<int>(5000000123 % (1ll << 32)));
    EXPECT_TRUE(Song(ZovM_SongSeed, 40) == Song(-1, 40));
    // And the choices do depend on the seed.
    EXPECT_FALSE(Song(1, 40) == Song(2, 40));
    // Across a song every line of a section gets its turn.
    std::set<std::string> chords;
    bool drumSetsApart = false;  // the two drum sets choose their lines each for itself
    for (const Snapshot& s : Song(5, 200)) {
        chords.insert(s.chord);
        drumSetsApart = drumSetsApart || s.a != s.b;
    }
    EXPECT_EQ(chords, (std::set<std::string>{"qwerqwer", "zxcv", "qqqqwwwwqqqq"}));
    EXPECT_TRUE(drumSetsApart);
}

TEST_F(MusicTest, DrumLineUnderStretchFalseAndDouble) {
    struct Case {
        const char* stretch;
        std::vector<int> rows;  // the rows of a 16-row stretch that strike, sample 1 then 2
        size_t length;
    };
    const Case cases[] = {{"STRETCH FALSE", {0, 2}, 4}, {"STRETCH DOUBLE", {0, 8}, 16}, {"", {0, 4}, 8}};
    for (const Case& c : cases) {
        Rules r;
        r.drums = std::string(c.stretch) + "\n\"1 2 \"";
        StartSong(r);
        ASSERT_EQ(ZovM_DrumloopA.size(), c.length) << c.stretch;
        for (int row = 0; row < 64; ++row) {
            const int inCycle = row % static_cast<int>(c.length);
            const float want = inCycle == c.rows[0] ? 1.0f : inCycle == c.rows[1] ? 2.0f : 0.0f;
            ASSERT_EQ(ZovM_Pattern[row], want) << c.stretch << " row " << row;
            ASSERT_EQ(ZovM_Pattern[70 + row], want) << c.stretch << " row " << row;  // drum set B alike
        }
    }
}

TEST_F(MusicTest, RandomStretchesChangeFromSequenceToSequence) {
    struct Case {
        const char* stretch;
        std::set<size_t> lengths;  // of the four-character line, over many sequences
    };
    const Case cases[] = {{"STRETCH RANDOM", {4, 8}}, {"STRETCH RANDOM+", {4, 8, 16}}};
    for (const Case& c : cases) {
        Rules r;
        r.chords = "\"qwer\"";  // a new sequence every pattern
        r.drums = std::string(c.stretch) + "\n\"1 2 \"";
        StartSong(r);
        std::set<size_t> lengths;
        for (int i = 0; i < 200; ++i, ZovM_NextPattern()) {
            lengths.insert(ZovM_DrumloopA.size());
            lengths.insert(ZovM_DrumloopB.size());
        }
        EXPECT_EQ(lengths, c.lengths) << c.stretch;
    }
}

TEST_F(MusicTest, BassLineRunsOnThroughTheSequence) {
    // 80 characters over a sequence of two patterns (eight chords): the second pattern goes on
    // with characters 65–80 and starts the line again.
    const std::string keys = "zsxdcvgbhnjmq2w3er5t6y7ui9o0p[=]";
    std::string line;
    for (int i = 0; i < 80; ++i) line += keys[static_cast<size_t>(i) % keys.size()];
    Rules r;
    r.chords = "\"qwerqwer\"";
    r.bass = "STRETCH FALSE\n\"" + line + "\"";
    r.drums = "STRETCH FALSE\n\"123\"";
    StartSong(r);
    for (int row = 0; row < 64; ++row) ASSERT_EQ(ZovM_Pattern[2 * 70 + row], ZovM_NoteVal(line[row])) << row;
    ZovM_NextPattern();
    ASSERT_EQ(ZovM_PatternAt, 2);
    for (int row = 0; row < 64; ++row) {
        const char want = row < 16 ? line[64 + row] : line[row - 16];
        ASSERT_EQ(ZovM_Pattern[2 * 70 + row], ZovM_NoteVal(want)) << row;
        // A drum line, unlike it, starts afresh with every pattern.
        ASSERT_EQ(ZovM_Pattern[row], static_cast<float>(row % 3 + 1)) << row;
    }
    // The next sequence starts the line afresh.
    ZovM_NextPattern();
    EXPECT_EQ(ZovM_PatternAt, 1);
    EXPECT_EQ(ZovM_Pattern[2 * 70 + 0], ZovM_NoteVal(line[0]));
}

TEST_F(MusicTest, ChordLineLengthSetsTheSequenceLength) {
    struct Case {
        const char* chords;
        std::vector<int> patternAt;  // ZovM_PatternAt of the first six patterns
    };
    const Case cases[] = {
        {"\"qwerqwer\"", {1, 2, 1, 2, 1, 2}},
        {"\"qwerty\"", {1, 1, 1, 1, 1, 1}},
        {"\"qwe\"", {1, 1, 1, 1, 1, 1}},  // fewer than four chords still make a one-pattern sequence
        {"\"qwerqwerqwerq\"", {1, 2, 3, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        Rules r;
        r.chords = c.chords;
        StartSong(r);
        std::vector<int> seen{ZovM_PatternAt};
        for (int i = 1; i < 6; ++i) {
            ZovM_NextPattern();
            seen.push_back(ZovM_PatternAt);
        }
        EXPECT_EQ(seen, c.patternAt) << c.chords;
        EXPECT_EQ(ZovM_SongAt, 5);
    }
}

TEST_F(MusicTest, VariantsComeFromTheSamplesThatExist) {
    // Bass 1–3 present, 4–8 absent; no lead at all.
    for (int n = 1; n <= 3; ++n) testfiles::WriteSilentWav("music/bass" + std::to_string(n) + ".wav");
    testfiles::WriteSilentWav("music/accompany5.wav");
    ZovM_Load();
    EXPECT_EQ(ZovM_PatternHave[1], 3);
    EXPECT_EQ(ZovM_PatternHave[2], 0);
    EXPECT_EQ(ZovM_PatternHave[3], 5);
    EXPECT_EQ(ZovM_inst[24], 0);
    EXPECT_NE(ZovM_inst[23], 0);
    EXPECT_NE(ZovM_inst[45], 0);
    Rules r;
    r.chords = "\"qwer\"";  // a new sequence every pattern
    WriteRules("song", r.Text());
    ZovM_NewSong("song", 9, 250);
    std::set<int> bass, lead;
    for (int i = 0; i < 200; ++i) {
        bass.insert(ZovM_PatternUse[1]);
        lead.insert(ZovM_PatternUse[2]);
        ZovM_NextPattern();
    }
    EXPECT_EQ(bass, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(lead, (std::set<int>{0}));  // nothing to draw from: no variant, and the track is silent
    // A reload that finds no bass keeps the count it had.
    for (int n = 1; n <= 3; ++n) std::filesystem::remove("music/bass" + std::to_string(n) + ".wav");
    ZovM_Load();
    EXPECT_EQ(ZovM_PatternHave[1], 3);
}

TEST_F(MusicTest, EverySampleFileFillsItsOwnEntry) {
    WriteSamples();
    ZovM_Load();
    auto pathOf = [](int handle) {
        for (const auto& s : plat::test::LoadedSounds())
            if (s.handle == handle) return std::filesystem::path(s.path).filename().string();
        return std::string("(none)");
    };
    const char* const families[5] = {"d1-", "d2-", "bass", "lead", "accompany"};
    for (int f = 0; f < 5; ++f)
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(pathOf(ZovM_inst[10 * f + n]), families[f] + std::to_string(n) + ".wav") << 10 * f + n;
    for (int f = 1; f <= 3; ++f) EXPECT_EQ(ZovM_PatternHave[f], 8) << f;
}

TEST_F(MusicTest, MutesAlwaysLeaveADrumSetAndBassOrMelody) {
    Rules r;
    r.chords = "\"qwer\"";
    StartSong(r, 3);
    int mutedAccompaniment = 0;
    std::set<int> forcedIn;  // the tracks brought back when both of a pair were to be muted
    std::set<int> earlyBy;   // how early returning tracks come in
    std::vector<int> previousAhead(std::begin(ZovM_MuteAhead), std::end(ZovM_MuteAhead));
    for (int i = 0; i < 300; ++i) {
        ZovM_NextPattern();
        ASSERT_FALSE(ZovM_Mute[0] == 1 && ZovM_Mute[1] == 1) << i;
        ASSERT_FALSE(ZovM_Mute[2] == 1 && ZovM_Mute[3] == 1) << i;
        for (int pair : {0, 2})
            if (previousAhead[static_cast<size_t>(pair)] == 1 && previousAhead[static_cast<size_t>(pair) + 1] == 1)
                forcedIn.insert(ZovM_Mute[pair] == 0 ? pair : pair + 1);
        // What was chosen ahead is what mutes now, unless a track had to be brought back.
        for (int t = 4; t < 20; ++t) ASSERT_EQ(ZovM_Mute[t], previousAhead[static_cast<size_t>(t)]) << i;
        earlyBy.insert(ZovM_MuteAheadGo, ZovM_MuteAheadGo + 20);
        mutedAccompaniment += ZovM_Mute[4];
        previousAhead.assign(std::begin(ZovM_MuteAhead), std::end(ZovM_MuteAhead));
    }
    EXPECT_GT(mutedAccompaniment, 50);  // never forced in
    EXPECT_EQ(forcedIn, (std::set<int>{0, 1, 2, 3}));  // either of a pair may be the one brought back
    EXPECT_EQ(earlyBy, (std::set<int>{1, 2}));
}

TEST_F(MusicTest, EmptySectionsAndEmptyLinesPlaySilence) {
    Rules r;
    r.drums = "\"\"";    // a line of length 0
    r.bass = "; no lines";  // a section without lines
    r.chords = "; none either";
    StartSong(r);
    EXPECT_EQ(ZovM_DrumloopA, "");
    EXPECT_EQ(ZovM_BassBeat, "");
    EXPECT_EQ(ZovM_Chord, "");
    for (int i = 0; i < 3; ++i) {
        for (int row = 0; row < 64; ++row) {
            ASSERT_EQ(ZovM_Pattern[row], 0.0f);
            ASSERT_EQ(ZovM_Pattern[2 * 70 + row], 0.0f);
        }
        ZovM_NextPattern();
    }
    // Rows play on without a chord: melodic notes have no root and take no channel.
    EXPECT_TRUE(PlayRows(200).empty());  // no drums either
}

TEST_F(MusicTest, ARuleFileFromAnotherEditorStartsItsSong) {
    WriteSamples();
    ZovM_Load();
    // A byte-order mark, CR LF, a page break, no [CHORDS] or [MELODY], a line too long to be read
    // and a DOS end-of-file mark.
    WriteRules("song", "\xEF\xBB\xBF[DRUMS]\r\nSTRETCH FALSE\r\n\"1 2 \"\r\n\f\r\n[BASS]\r\n\"" +
                           std::string(ZovM_MaxRuleLine, 'q') + "\"\r\n\"q w \"\r\n[ACCOMPANY]\r\n\x1a");
    ZovM_NewSong("song", 5, 250);
    ASSERT_EQ(ZovM_Playing, 1);
    EXPECT_EQ(ZovM_SongSeed, 5);
    const int many[5] = {1, 0, 1, 0, 0};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(ZovM_Many[s], many[s]) << s;
    EXPECT_EQ(ZovM_DrumloopA, "1 2 ");
    EXPECT_EQ(ZovM_BassBeat, "q   w   ");  // stretched once: no STRETCH rule in its section
    EXPECT_EQ(ZovM_Chord, "");
}

TEST_F(MusicTest, ASongThatCannotStartLeavesTheCurrentOnePlaying) {
    Rules r;
    r.bass = "STRETCH FALSE\n\"q\"\n\"w\"";
    StartSong(r, 77);
    const Snapshot before = Take();
    const int many = ZovM_Many[ZovM_Bass];
    const int stretch = ZovM_Stretch[ZovM_Bass];
    OpenDebugLog("Debug.txt");
    struct Case {
        const char* name;
        std::string text;  // empty: no file
        const char* logged;
    };
    std::string tooLarge = "[DRUMS]\n\"1\"\n";
    tooLarge.resize(ZovM_MaxRuleBytes + 1, '\n');
    const Case cases[] = {
        {"missing", "", "\tNo song rules music/missing.ini"},
        {"large", tooLarge, "\tSong rules music/large.ini not used: larger than 5130000 bytes"},
    };
    for (const Case& c : cases) {
        if (!c.text.empty()) WriteRules(c.name, c.text);
        ZovM_NewSong(c.name, 1, 100);
        EXPECT_EQ(ZovM_Playing, 1) << c.name;
        EXPECT_EQ(ZovM_SongSeed, 77) << c.name;
        EXPECT_EQ(ZovM_Tempo, 125) << c.name;
        EXPECT_EQ(ZovM_Many[ZovM_Bass], many) << c.name;
        EXPECT_EQ(ZovM_Stretch[ZovM_Bass], stretch) << c.name;
        EXPECT_TRUE(Take() == before) << c.name;
    }
    CloseDebugLog();
    const auto log = testfiles::ReadLines("Debug.txt");
    for (const Case& c : cases) EXPECT_NE(std::find(log.begin(), log.end(), c.logged), log.end()) << c.logged;
}

}  // namespace

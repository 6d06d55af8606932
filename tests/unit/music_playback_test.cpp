// Playback on the test backend's channel recorder: row timing, mutes that come back early, chord
// roots, rates, pans and volumes, skipped notes, and channels given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/unit/music_fixture.h"

namespace {

using musictest::MusicTest;
using musictest::Note;
using musictest::Rules;
using plat::test::ChannelOp;

// Every track strikes or plays a note on every row.
Rules EveryRow() {
    Rules r;
    r.drums = "STRETCH FALSE\n\"1\"";
    r.bass = "STRETCH FALSE\n\"q\"";
    r.melody = "STRETCH FALSE\n\"w\"";
    r.accompany = "STRETCH FALSE\n\"e\"";
    return r;
}

void UnmuteAll() {
    for (int t = 0; t < 5; ++t) ZovM_Mute[t] = 0;
}

TEST_F(MusicTest, RowsFollowTheClockOneACall) {
    Rules r = EveryRow();
    plat::test::SetClock(7000);
    StartSong(r, 42, 250);
    EXPECT_EQ(ZovM_Tempo, 125);
    EXPECT_EQ(ZovM_RowAt, -1);
    plat::test::ClearChannelCalls();
    // The first row is due a quarter second after the start, and not at that very moment.
    plat::test::SetClock(7250);
    ZovM_Play();
    EXPECT_TRUE(plat::test::ChannelCalls().empty());
    plat::test::SetClock(ZovM_BeatAt);
    ZovM_Play();
    EXPECT_TRUE(plat::test::ChannelCalls().empty());
    plat::test::SetClock(ZovM_BeatAt + 1);
    ZovM_Play();
    EXPECT_EQ(ZovM_RowAt, 0);
    // Behind by a second: one row a call until the rows have caught up with the clock.
    plat::test::SetClock(plat::test::Clock() + 1000);
    int rows = 0;
    for (int call = 0; call < 20; ++call) {
        const int before = ZovM_RowAt;
        ZovM_Play();
        if (ZovM_RowAt != before) ++rows;
    }
    EXPECT_EQ(rows, 8);
    // After row 63 the next pattern is built and row 0 plays again.
    PlayRows(64 - 1 - ZovM_RowAt);
    EXPECT_EQ(ZovM_RowAt, 63);
    EXPECT_EQ(ZovM_SongAt, 0);
    PlayRows(1);
    EXPECT_EQ(ZovM_RowAt, 0);
    EXPECT_EQ(ZovM_SongAt, 1);
}

TEST_F(MusicTest, NothingPlaysWithoutASong) {
    WriteSamples();
    ZovM_Load();
    plat::test::ClearChannelCalls();
    for (int i = 0; i < 100; ++i) {
        plat::test::SetClock(plat::test::Clock() + 1000);
        ZovM_Play();
    }
    EXPECT_TRUE(plat::test::ChannelCalls().empty());
    EXPECT_EQ(ZovM_RowAt, -1);
}

TEST_F(MusicTest, AReturningTrackComesInEarly) {
    struct Case {
        const char* chords;
        int track, ahead, go;
        int firstRow;  // the first row of the pattern it sounds on; 64 = not in this pattern
        int pattern = 1;  // of its chord sequence
    };
    const Case cases[] = {
        {"\"qwer\"", 0, 0, 1, 48},   {"\"qwer\"", 0, 0, 2, 56},   {"\"qwer\"", 0, 1, 1, 64},
        {"\"qwer\"", 2, 0, 1, 48},   {"\"qwer\"", 3, 0, 2, 56},   {"\"qwer\"", 4, 0, 1, 48},
        {"\"qwer\"", 4, 1, 2, 64},   {"\"qwerty\"", 0, 0, 1, 64}, {"\"qwerty\"", 2, 0, 2, 64},
        {"\"qwerqwer\"", 1, 0, 1, 64},  // the first pattern of a two-pattern sequence
        {"\"qwerqwer\"", 1, 0, 1, 48, 2},  {"\"qwerqwer\"", 3, 0, 2, 56, 2},  // and its last
    };
    for (const Case& c : cases) {
        Rules r = EveryRow();
        r.chords = c.chords;
        StartSong(r);
        UnmuteAll();
        ZovM_Mute[c.track] = 1;
        ZovM_MuteAhead[c.track] = c.ahead;
        ZovM_MuteAheadGo[c.track] = c.go;
        PlayRows(64 * (c.pattern - 1));
        const auto notes = PlayRows(64);
        ASSERT_EQ(ZovM_PatternAt, c.pattern);
        const auto rows = RowsOf(notes, c.track);
        const std::string what = std::string(c.chords) + " track " + std::to_string(c.track);
        ASSERT_EQ(rows.size(), static_cast<size_t>(64 - c.firstRow)) << what;
        if (!rows.empty()) {
            EXPECT_EQ(rows.front(), c.firstRow) << what;
            EXPECT_EQ(rows.back(), 63) << what;
        }
        // An unmuted neighbour plays every row.
        EXPECT_EQ(RowsOf(notes, c.track == 3 ? 2 : 3).size(), 64u) << what;
    }
}

TEST_F(MusicTest, TracksPlayTheirSamplesWithPanRateAndVolume) {
    Options[13] = 100;
    Options[11] = 100;
    Rules r = EveryRow();
    r.chords = "\"zzzz\"";
    r.bass = "STRETCH FALSE\n\"2\"";
    StartSong(r);
    UnmuteAll();
    const auto notes = PlayRows(1);
    ASSERT_EQ(notes.size(), 5u);
    using Ops = std::vector<ChannelOp>;
    const Ops drum = {ChannelOp::Alloc, ChannelOp::Cue, ChannelOp::Pan, ChannelOp::Volume, ChannelOp::Resume};
    const Ops side = {ChannelOp::Alloc, ChannelOp::Cue, ChannelOp::Pan, ChannelOp::Rate, ChannelOp::Volume,
                      ChannelOp::Resume};
    const Ops centre = {ChannelOp::Alloc, ChannelOp::Cue, ChannelOp::Rate, ChannelOp::Volume, ChannelOp::Resume};
    struct Want {
        int sound;
        Ops ops;
        float pan, rate, volume;
    };
    const float root = ZovM_NoteVal('z');
    const Want want[5] = {
        {ZovM_inst[1], drum, 0.3f, 0, 1.0f},
        {ZovM_inst[11], drum, -0.3f, 0, 1.0f},
        {ZovM_inst[20 + ZovM_PatternUse[1]], side, -0.3f, ZovM_NoteVal('2') * root, 1.0f},
        {ZovM_inst[30 + ZovM_PatternUse[2]], centre, 0, ZovM_NoteVal('w') * root, 1.0f},
        {ZovM_inst[40 + ZovM_PatternUse[3]], side, 0.3f, ZovM_NoteVal('e') * root, 0.5f},
    };
    for (const Note& n : notes) {
        ASSERT_GE(n.track, 0);
        const Want& w = want[n.track];
        EXPECT_EQ(n.sound, w.sound) << "track " << n.track;
        EXPECT_NE(n.sound, 0) << "track " << n.track;
        EXPECT_EQ(n.ops, w.ops) << "track " << n.track;
        EXPECT_FLOAT_EQ(n.pan, w.pan) << "track " << n.track;
        EXPECT_FLOAT_EQ(n.rate, w.rate) << "track " << n.track;
        EXPECT_FLOAT_EQ(n.volume, w.volume) << "track " << n.track;
    }
    EXPECT_NEAR(notes[2].rate, 0.5295f, 1e-6f);

    // The default volumes, 50 and 50, and music at 0, which plays on at volume 0.
    const struct {
        int music, master;
        float drums, accompaniment;
    } volumes[] = {{50, 50, 0.25f, 0.125f}, {0, 50, 0.0f, 0.0f}, {100, 30, 0.3f, 0.15f}};
    for (const auto& v : volumes) {
        Options[13] = v.music;
        Options[11] = v.master;
        const auto row = PlayRows(1);
        ASSERT_EQ(row.size(), 5u);
        for (const Note& n : row) EXPECT_FLOAT_EQ(n.volume, n.track == 4 ? v.accompaniment : v.drums) << n.track;
    }
}

TEST_F(MusicTest, ChordRootFollowsTheRow) {
    Rules r = EveryRow();
    r.chords = "\"qwer\"";
    StartSong(r);
    UnmuteAll();
    const auto notes = PlayRows(64);
    for (const Note& n : notes)
        if (n.track == 2) {
            ASSERT_FLOAT_EQ(n.rate, ZovM_NoteVal("qwer"[n.row / 16])) << "row " << n.row;
        }
    // Over a sequence of two patterns the second plays the last four chords.
    r.chords = "\"qwer2356\"";
    StartSong(r);
    UnmuteAll();
    int bassNotes = 0;
    for (const Note& n : PlayRows(128))
        if (n.track == 2) {
            ASSERT_FLOAT_EQ(n.rate, ZovM_NoteVal("qwer2356"[bassNotes / 16])) << "note " << bassNotes;
            ++bassNotes;
        }
    EXPECT_EQ(bassNotes, 128);
}

TEST_F(MusicTest, PanSpreadsOrCentresTheSideTracks) {
    Rules r = EveryRow();
    StartSong(r);
    UnmuteAll();
    struct Case {
        float separation;
        float pans[5];
    };
    const Case cases[] = {{0, {0, 0, 0, 0, 0}}, {1, {1, -1, -1, 0, 1}}, {0.5f, {0.5f, -0.5f, -0.5f, 0, 0.5f}}};
    for (const Case& c : cases) {
        ZovM_Pan(c.separation);
        const auto notes = PlayRows(1);
        ASSERT_EQ(notes.size(), 5u);
        for (const Note& n : notes) {
            EXPECT_EQ(n.hasPan, n.track != 3) << n.track;  // the melody stays at the channel's centre
            EXPECT_FLOAT_EQ(n.pan, c.pans[n.track]) << "separation " << c.separation << " track " << n.track;
        }
    }
}

TEST_F(MusicTest, ANewSongOverAPlayingOneSoundsAsIfStartedAlone) {
    // What a note gives the ear, without the channel that carries it.
    using Heard = std::vector<std::tuple<int, int, int, float, float, float>>;
    auto heard = [](const std::vector<Note>& notes) {
        Heard out;
        for (const Note& n : notes) out.emplace_back(n.track, n.row, n.sound, n.pan, n.rate, n.volume);
        return out;
    };
    Rules r;
    r.chords = "\"qwerqwer\"\n\"zxcv\"";
    r.bass = "STRETCH RANDOM\n\"q w e \"\n\"z  x\"";
    StartSong(r);
    const Heard alone = heard(PlayRows(3 * 64));
    // Mid-pattern and mid-sequence, with the sides spread apart.
    PlayRows(64 + 37);
    ZovM_Pan(1);
    ZovM_NewSong("song", 42, 250);
    EXPECT_EQ(heard(PlayRows(3 * 64)), alone);
}

TEST_F(MusicTest, ARestLetsTheNoteBeforeItRingOn) {
    Rules r;
    r.drums = "STRETCH FALSE\n\"1 \"";
    r.bass = "STRETCH FALSE\n\"q \"";
    r.melody = "STRETCH FALSE\n\"w \"";
    r.accompany = "STRETCH FALSE\n\"e \"";
    StartSong(r);
    UnmuteAll();
    ASSERT_EQ(PlayRows(1).size(), 5u);
    int held[5];
    for (int t = 0; t < 5; ++t) held[t] = Channel[t];
    EXPECT_TRUE(PlayRows(1).empty());
    for (int t = 0; t < 5; ++t) EXPECT_EQ(Channel[t], held[t]) << t;
    for (const auto& call : plat::test::ChannelCalls()) EXPECT_NE(call.op, ChannelOp::Stop);
}

TEST_F(MusicTest, NotesWithNothingToPlayTakeNoChannel) {
    // Drum sample 3 of set A is missing; the chord "k" is no key, so melodic notes have no root.
    Rules r = EveryRow();
    r.drums = "STRETCH FALSE\n\"1333\"";
    r.chords = "\"qkkk\"";
    StartSong(r, 42, 250, "music/d1-3.wav");
    ASSERT_EQ(ZovM_inst[3], 0);
    UnmuteAll();
    const auto notes = PlayRows(64);
    std::vector<int> drumA, bass;
    for (const Note& n : notes) {
        EXPECT_NE(n.sound, 0);
        if (n.track == 0) drumA.push_back(n.row);
        if (n.track == 2) bass.push_back(n.row);
    }
    for (int row : drumA) EXPECT_EQ(row % 4, 0);
    EXPECT_EQ(drumA.size(), 16u);
    ASSERT_EQ(bass.size(), 16u);  // the first chord only
    EXPECT_EQ(bass.back(), 15);
    // Drum set B still has its sample 3.
    EXPECT_EQ(RowsOf(notes, 1).size(), 64u);
}

TEST_F(MusicTest, ANoteWithNothingToPlayStillEndsTheNoteBeforeIt) {
    // The bass plays every row over one chord and three blank ones; drum set A strikes sample 1,
    // then three times its missing sample 3.
    Rules r = EveryRow();
    r.drums = "STRETCH FALSE\n\"1333\"";
    r.chords = "\"q   \"";
    StartSong(r, 42, 250, "music/d1-3.wav");
    UnmuteAll();
    struct Track {
        int t;
        bool (*silent)(int row);  // the rows whose note has nothing to play
    };
    const Track tracks[] = {{2, [](int row) { return row >= 16; }}, {0, [](int row) { return row % 4 != 0; }}};
    int cut[5] = {};
    for (int row = 0; row < 64; ++row) {
        int held[5];
        for (int t = 0; t < 5; ++t) held[t] = Channel[t];
        const auto notes = PlayRows(1);
        ASSERT_EQ(ZovM_RowAt, row);
        const auto& calls = plat::test::ChannelCalls();
        for (const Track& k : tracks) {
            const bool stopped = std::any_of(calls.begin(), calls.end(), [&](const auto& c) {
                return c.op == ChannelOp::Stop && c.channel == held[k.t];
            });
            if (!k.silent(row)) {
                EXPECT_EQ(RowsOf(notes, k.t), std::vector<int>{row}) << "track " << k.t;
                continue;
            }
            EXPECT_TRUE(RowsOf(notes, k.t).empty()) << "track " << k.t << " row " << row;
            EXPECT_EQ(Channel[k.t], 0) << "track " << k.t << " row " << row;
            if (held[k.t] != 0) {
                EXPECT_TRUE(stopped) << "track " << k.t << " row " << row;
                EXPECT_FALSE(k.silent(row - 1)) << "track " << k.t << " row " << row;  // later ones find the slot empty
                ++cut[k.t];
            }
        }
    }
    EXPECT_EQ(cut[2], 1);   // the row-15 note, at row 16
    EXPECT_EQ(cut[0], 16);  // every strike of sample 1, on the row after it
}

TEST_F(MusicTest, EveryNoteChannelIsGivenBack) {
    Rules r = EveryRow();
    r.drums = "\"1 2 \"";
    StartSong(r);
    std::vector<int> held;
    int allocated = 0;
    for (int row = 0; row < 2000; ++row) {
        // Now and then a note ends before the next row.
        for (int t = 0; t < 5; ++t)
            if (Channel[t] != 0 && (row + t) % 3 == 0) plat::test::SetChannelPlaying(Channel[t], false);
        allocated += static_cast<int>(PlayRows(1).size());
        ASSERT_LE(plat::test::LiveChannels(), 5) << "row " << row;
    }
    EXPECT_GT(allocated, 2000);
    // A note that has ended gives its channel back at the next row, even when its track rests.
    while (ZovM_RowAt % 4 != 0) PlayRows(1);  // drum set A just struck; the next rows rest
    const int ended = Channel[0];
    ASSERT_NE(ended, 0);
    plat::test::SetChannelPlaying(ended, false);
    plat::test::ClearChannelCalls();
    PlayRows(1);
    EXPECT_EQ(Channel[0], 0);
    const auto& calls = plat::test::ChannelCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [&](const auto& c) { return c.op == ChannelOp::Stop && c.channel == ended; }));
    // Slots hold only live channels, and a stop gives every one back.
    for (int t = 0; t < 5; ++t)
        if (Channel[t] != 0) held.push_back(Channel[t]);
    Channel[7] = plat::AllocChannel();  // whatever the generator's other slots hold goes too
    plat::test::ClearChannelCalls();
    ZovM_Stop();
    EXPECT_EQ(plat::test::LiveChannels(), 0);
    for (int slot = 0; slot < 20; ++slot) EXPECT_EQ(Channel[slot], 0) << slot;
    int stops = 0;
    for (const auto& call : plat::test::ChannelCalls()) stops += call.op == ChannelOp::Stop;
    EXPECT_EQ(stops, static_cast<int>(held.size()) + 1);
    // Stopped: time passes and no row plays.
    plat::test::ClearChannelCalls();
    for (int i = 0; i < 50; ++i) {
        plat::test::SetClock(plat::test::Clock() + 500);
        ZovM_Play();
    }
    EXPECT_TRUE(plat::test::ChannelCalls().empty());
    EXPECT_EQ(ZovM_Playing, 0);
}

}  // namespace

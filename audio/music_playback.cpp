// Playback: the generator's clock. Each due row sounds the five tracks on channel slots 0–4 with
// the chord root, the stereo spread and the mute scheme applied.
#include "audio/music.h"
#include "audio/music_tables.h"
#include "audio/sfx.h"
#include "engine/frame.h"
#include "engine/settings.h"
#include "platform/audio.h"

namespace {

constexpr int kTracks = 5;
constexpr int kMusicSlots = 20;

// Where the row stands in the chord sequence: the chord root, and how near the sequence's end it
// is (2 in the second half of the last chord, 1 in its first half, else 0).
struct ChordPlace {
    float root = 0;
    int phase = 0;
};

ChordPlace PlaceInSequence() {
    const int64_t chords = static_cast<int64_t>(ZovM_Chord.size());
    const int64_t before = static_cast<int64_t>(ZovM_PatternAt) - 1;
    const int64_t c = ZovM_RowAt / 16 + 4 * before;
    const int64_t h = ZovM_RowAt / 8 + 8 * before;
    ChordPlace place;
    if (c >= 0 && c < chords) place.root = ZovM_NoteVal(ZovM_Chord[static_cast<size_t>(c)]);
    if (h >= 2 * chords - 1) {
        place.phase = 2;
    } else if (c >= chords - 1) {
        place.phase = 1;
    }
    return place;
}

// A track muted now that returns in the next sequence comes in early: 16 rows before it with
// MuteAheadGo 1, 8 rows with 2.
bool Muted(int t, int phase) {
    if (ZovM_Mute[t] != 1) return false;
    if (ZovM_MuteAhead[t] != 0) return true;
    return !(phase == 2 || (phase == 1 && ZovM_MuteAheadGo[t] == 1));
}

// Releases the slot's channel, playing or not: a finished note's channel is as spent as a cut one,
// and releasing both keeps a song of any length to a handful of live channels.
void ReleaseSlot(int slot) {
    if (Channel[slot] == 0) return;
    plat::StopChannel(Channel[slot]);
    Channel[slot] = 0;
}

void PlayTrack(int t, float value, float root) {
    // The accompaniment plays at half volume, behind the melody.
    const float volume = SettingVolume(Options[13], t == 4 ? 200.0f : 100.0f);
    int sample = 0;
    float rate = 1.0f;
    bool setsRate = false;
    float pan = 0.0f;
    bool setsPan = true;
    const float sep = ZovM_StereoSeperation;
    switch (t) {
        case 0:
        case 1: {
            const int hit = static_cast<int>(value);
            if (hit < 1 || hit > 8) return;
            sample = ZovM_inst[hit + 10 * t];
            pan = t == 0 ? sep : -sep;
            break;
        }
        default:
            if (value == 0.0f) return;
            sample = ZovM_inst[ZovM_PatternUse[t - 1] + 10 * t];
            rate = value * root;
            setsRate = true;
            pan = t == 2 ? -sep : sep;
            setsPan = t != 3;
            break;
    }
    ReleaseSlot(t);  // a new note cuts the one before it
    // A note with nothing to play (a missing sample, or no chord under it) takes no channel, but it
    // has still ended the note before it, as a played one would.
    if (sample == 0 || (setsRate && rate == 0.0f)) return;

    const int channel = plat::AllocChannel();
    Channel[t] = channel;
    if (channel == 0) return;  // no audio driver
    plat::CueSound(sample, channel);
    if (setsPan) plat::SetChannelPan(channel, pan);
    if (setsRate) plat::SetChannelRate(channel, rate);
    plat::SetChannelVolume(channel, volume);
    plat::ResumeChannel(channel);
}

}  // namespace

int ZovM_Play() {
    if (ZovM_Playing == 0) return 0;
    if (MMillisecs() <= ZovM_BeatAt) return 0;
    // One row a call: rows that fall behind are made up one a frame.
    ZovM_BeatAt += ZovM_Tempo;
    ++ZovM_RowAt;
    if (ZovM_RowAt >= 64) {
        ZovM_RowAt = 0;
        ZovM_NextPattern();
    }
    // Notes that have ended give their channels back before the row takes new ones.
    for (int t = 0; t < kTracks; ++t)
        if (Channel[t] != 0 && !plat::ChannelPlaying(Channel[t])) ReleaseSlot(t);

    const ChordPlace place = PlaceInSequence();
    for (int t = 0; t < kTracks; ++t) {
        if (Muted(t, place.phase)) continue;
        PlayTrack(t, ZovM_Pattern[t * 70 + ZovM_RowAt], place.root);
    }
    return 0;
}

int ZovM_Stop() {
    ZovM_Playing = 0;
    for (int slot = 0; slot < kMusicSlots; ++slot) ReleaseSlot(slot);
    return 0;
}

int ZovM_Pan(float separation) {
    ZovM_StereoSeperation = separation;
    return 0;
}

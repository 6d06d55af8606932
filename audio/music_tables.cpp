/*
 * Defines the generator's globals declared in music_tables.h with their program-start values, and
 * ResetMusicGlobals puts each one back to that value. Song starts, pattern building and playback
 * read and write these directly, so the whole state between calls lives here.
 */
#include "audio/music_tables.h"

#include <algorithm>
#include <iterator>

int ZovM_inst[50];
int ZovM_PatternHave[5];
int ZovM_PatternUse[5];
// Five sections of 1000 slots each; ZovM_NewSong stores line k at k + 1, so slot 0 of every
// section stays empty.
std::string ZovM_Set[5000];
int ZovM_Many[5];
int ZovM_Stretch[5];

int ZovM_SongSeed = 0;
int ZovM_SongAt = -1;
int ZovM_PatternAt = -1;
std::string ZovM_Chord;
std::string ZovM_DrumloopA, ZovM_DrumloopB, ZovM_BassBeat, ZovM_MelodyBeat, ZovM_MelodyBeatB;
float ZovM_Pattern[1300];
int ZovM_Mute[20];
int ZovM_MuteAhead[20];
int ZovM_MuteAheadGo[20];

int ZovM_Playing = 0;
int64_t ZovM_BeatAt = 0;
int ZovM_Tempo = 0;
int ZovM_RowAt = -1;
float ZovM_StereoSeperation = 0.3f;

void ResetMusicGlobals() {
    std::fill(std::begin(ZovM_inst), std::end(ZovM_inst), 0);
    std::fill(std::begin(ZovM_PatternHave), std::end(ZovM_PatternHave), 0);
    std::fill(std::begin(ZovM_PatternUse), std::end(ZovM_PatternUse), 0);
    for (auto& line : ZovM_Set) line.clear();
    std::fill(std::begin(ZovM_Many), std::end(ZovM_Many), 0);
    std::fill(std::begin(ZovM_Stretch), std::end(ZovM_Stretch), 0);
    ZovM_SongSeed = 0;
    // Back to −1 so that the first ZovM_NextPattern after a start counts the song from 0 and,
    // finding no chord, begins a chord sequence at pattern 1.
    ZovM_SongAt = ZovM_PatternAt = ZovM_RowAt = -1;
    ZovM_Chord.clear();
    ZovM_DrumloopA.clear();
    ZovM_DrumloopB.clear();
    ZovM_BassBeat.clear();
    ZovM_MelodyBeat.clear();
    ZovM_MelodyBeatB.clear();
    std::fill(std::begin(ZovM_Pattern), std::end(ZovM_Pattern), 0.0f);
    std::fill(std::begin(ZovM_Mute), std::end(ZovM_Mute), 0);
    std::fill(std::begin(ZovM_MuteAhead), std::end(ZovM_MuteAhead), 0);
    std::fill(std::begin(ZovM_MuteAheadGo), std::end(ZovM_MuteAheadGo), 0);
    ZovM_Playing = 0;
    ZovM_BeatAt = 0;
    ZovM_Tempo = 0;
    ZovM_StereoSeperation = 0.3f;
}

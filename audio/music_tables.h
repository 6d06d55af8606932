// The music generator's global state, created once at start-up and alive for the whole process.
#pragma once
#include <cstdint>
#include <string>

// ---- Samples and song rules
extern int ZovM_inst[50];         // drum set A 1–8, drum set B 11–18, bass 21–28, lead 31–38, accompaniment 41–48
extern int ZovM_PatternHave[5];   // 1–3: highest bass, lead and accompaniment variant found
extern int ZovM_PatternUse[5];    // 1–3: the variants of the current chord sequence
extern std::string ZovM_Set[5000];  // line k (1–998) of section s at s × 1000 + k
extern int ZovM_Many[5];          // lines stored per section
extern int ZovM_Stretch[5];       // −1 none given, 0 FALSE, 1 RANDOM, 2 RANDOM+, −2 DOUBLE

// ---- The song and its current pattern
extern int ZovM_SongSeed;
extern int ZovM_SongAt;    // patterns since the song started (−1 before the first)
extern int ZovM_PatternAt;  // pattern within its chord sequence, from 1 (−1 before the first)
extern std::string ZovM_Chord;  // one root a chord, four chords a pattern
extern std::string ZovM_DrumloopA, ZovM_DrumloopB, ZovM_BassBeat, ZovM_MelodyBeat, ZovM_MelodyBeatB;
extern float ZovM_Pattern[1300];  // track t (0–4), row r (0–63) at t × 70 + r
extern int ZovM_Mute[20];
extern int ZovM_MuteAhead[20];    // the mute choice of the next chord sequence
extern int ZovM_MuteAheadGo[20];  // 1 or 2: how early a returning track comes in

// ---- Playback
extern int ZovM_Playing;
extern int64_t ZovM_BeatAt;  // clock time after which the next row is due
extern int ZovM_Tempo;       // milliseconds a row
extern int ZovM_RowAt;       // the row last played, 0–63 (−1 before the first)
extern float ZovM_StereoSeperation;

// The generator's globals back to their values at program start (nothing is freed).
void ResetMusicGlobals();

// The sections of a song-rule file, by number.
enum ZovM_Section { ZovM_Drums = 0, ZovM_ChordSection = 1, ZovM_Bass = 2, ZovM_Melody = 3, ZovM_Accompany = 4 };
inline constexpr int ZovM_SectionCount = 5;
inline constexpr int ZovM_LinesPerSection = 998;

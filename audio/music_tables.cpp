#include "audio/music_tables.h"

int ZovM_inst[50];
int ZovM_PatternHave[5];
int ZovM_PatternUse[5];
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

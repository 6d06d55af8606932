#include "audio/music_tables.h"

int ZovM_inst[50];
float ZovM_Pattern[1300];
int ZovM_PatternUse[5];
int ZovM_PatternHave[5];
int ZovM_Mute[20];
int ZovM_MuteAhead[20];
int ZovM_MuteAheadGo[20];
std::string ZovM_Set[5000];
int ZovM_Many[5];
int ZovM_Stretch[5];

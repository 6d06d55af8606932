// The music generator's global tables, created once at start-up and alive for the whole process.
#pragma once
#include <string>

extern int ZovM_inst[50];
extern float ZovM_Pattern[1300];
extern int ZovM_PatternUse[5];
extern int ZovM_PatternHave[5];
extern int ZovM_Mute[20];
extern int ZovM_MuteAhead[20];
extern int ZovM_MuteAheadGo[20];
extern std::string ZovM_Set[5000];
extern int ZovM_Many[5];
extern int ZovM_Stretch[5];

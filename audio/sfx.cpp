// Stand-in until this file's own work lands.
#include "audio/sfx.h"
int Channel[260];
int LChan = 20;
int sfx[201];
int MusicChannel;
std::vector<std::string> AuxDrivers;
int PlaySFX(int, float, float, float) { return 0; }
int PlayMusic(int) { return 0; }

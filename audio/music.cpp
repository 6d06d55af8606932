// The music generator. Samples and playback arrive with the music work; until then it is silent.
#include "audio/music.h"

int ZovM_Load() { return 0; }
int ZovM_Play() { return 0; }

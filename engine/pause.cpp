// Stand-in until this file's own work lands.
#include "engine/screens.h"
int PauseMe() { return 1; }

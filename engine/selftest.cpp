// Stand-in until this file's own work lands.
#include "engine/selftest.h"
int UseFPS;
int AimFor(int, int) { return 0; }

// Stand-in until this file's own work lands.
#include "engine/screens.h"
#include "platform/runtime.h"
void Finish() { plat::EndProcess(0); }

// Stand-in until this file's own work lands.
#include "engine/settings.h"
int Options[100];
int KeyV[101];
void SetDefaultOptions() {}
void SetDefaultKeys() {}
bool ReadSetup() { return false; }
int SaveIni() { return 0; }

// Stand-in until this file's own work lands.
#include "engine/screens.h"
std::string Credit[100];
int credits = 1;
void SetCredits() {}
void TitleScreen() {}

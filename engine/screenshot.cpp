// Stand-in until this file's own work lands.
#include "engine/screens.h"
int SaveScreenshot() { return 0; }
std::string SFW(const std::string& text) { return text; }

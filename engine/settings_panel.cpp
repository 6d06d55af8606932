// The settings panel. Its widgets arrive with the panel's own work; until then it only keeps its
// slide offset hidden so that the title screen's start test sees it closed.
#include "engine/settings_panel.h"

#include "engine/program.h"

int mh1 = 0, mh2 = 0;

int Option() { return 0; }

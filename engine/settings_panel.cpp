// The settings panel. Its widgets arrive with the panel's own work; until then it draws nothing
// and its slide offset `optin` stays hidden, so the title screen's start test sees it closed.
#include "engine/settings_panel.h"

int mh1 = 0, mh2 = 0;

int Option() { return 0; }

void ResetPanelGlobals() { mh1 = mh2 = 0; }

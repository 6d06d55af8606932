// The settings panel that slides down over any screen.
#pragma once

extern int mh1, mh2;
int Option();
void ResetPanelGlobals();

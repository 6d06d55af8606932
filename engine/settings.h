// The settings tables and the settings file "Setup.ini".
#pragma once
#include <string>

// 1 fullscreen, 2 widescreen, 3 graphics engine, 4 resolution index, 5 width, 6 height,
// 7 slow-system mode, 11 master, 12 sound, 13 music volume, 14 audio driver.
extern int Options[100];
// Input codes: the binding of action a for player p lies at (p − 1) × 20 + a.
extern int KeyV[101];
// The audio driver Setup.ini named when that driver is not listed at this start (its device may be
// away for now): the default rule plays this start, and the file keeps the player's name until a
// driver is picked in the settings panel. Empty when Setup.ini named a listed driver or none.
extern std::string KeptAudioDriver;

// Both tables all zero and no kept driver name, as before start-up fills them.
void ResetSettingsGlobals();
void SetDefaultOptions();
void SetDefaultKeys();

// Reads "Setup.ini" from the current folder (the data folder). Answers whether an
// "AUDIODRIVER" line was met.
bool ReadSetup();
// Called with the per-game folder current: writes "Setup.ini" in the data folder (through a
// temporary file renamed over the old one; a failure is logged) and makes the per-game folder
// current again. Returns 0.
int SaveIni();

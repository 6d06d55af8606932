// The game's entry points that the engine calls.
#pragma once

#include "game/images.h"  // the game's images (the title screen draws gamelogo)

int LoadGame();  // self-test, music samples and the game's images; every display load
int PlayGame();  // one run, from the title screen

// The game's entry points that the engine calls.
#pragma once

int LoadGame();  // self-test, music samples and the game's images; every display load
int PlayGame();  // one run, from the title screen

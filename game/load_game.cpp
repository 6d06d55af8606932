// Loading the game's part of every display load. The images and the self-test join as they land.
#include "game/game.h"

int LoadGame() { return 0; }

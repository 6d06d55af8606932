// One run. The run loop arrives with the run's own work; until then a run ends at once.
#include "game/game.h"

int PlayGame() { return 0; }

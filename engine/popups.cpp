// Score pop-ups and name entry. Nothing in this game spawns a pop-up; the name screen arrives with
// the run's end.
#include "engine/popups.h"

int DrawScores() { return 0; }
int GetPlayerName() { return 0; }

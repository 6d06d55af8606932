// Score pop-ups and the name-entry screen.
#pragma once

int DrawScores();
int GetPlayerName();

// The score lists and the selectors shared with the title screen.
#include "scores/scores.h"

int GameMode = 0, GameLevel = 0, GameFlags = 0;
int intextedit = 0;

std::list<Scores> Highscores;
std::list<Scores> AltScores;
Scores* High = nullptr;
int score = 0;
int Mybadges = 0;

// Score routines that the engine already calls. The score file, the scrambler and the board arrive
// with the scores work; until then there is no score list to load, save or show.
#include "scores/scores.h"

std::string GameUniqueKey;

int GetUniqueKey() { return 0; }
int LoadScores() { return 0; }
int SaveScores() { return 0; }
int Graph(int, int, int, int, int, int) { return 0; }

int GameMode = 0, GameLevel = 0, GameFlags = 0;
int fscroll = 0;
int HoldMe = 0;
int intextedit = 0;

std::list<Scores> Highscores;
std::list<Scores> AltScores;
Scores* High = nullptr;
int score = 0;
int Mybadges = 0;
int64_t Timestamp(const std::string&) { return 0; }

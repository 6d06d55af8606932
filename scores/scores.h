// Scores: the scramble key, the score file and the board.
#pragma once
#include <string>

extern std::string GameUniqueKey;

int GetUniqueKey();
int LoadScores();
int SaveScores();
int Graph(int x, int w, int mode, int level, int flags, int interactive);

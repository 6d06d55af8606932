// Scores: the scramble key, the score file and the board.
#pragma once
#include <string>

extern std::string GameUniqueKey;

int GetUniqueKey();
int LoadScores();
int SaveScores();
int Graph(int x, int w, int mode, int level, int flags, int interactive);

// Board selection and the run's record selectors, shared with the title screen.
extern int GameMode, GameLevel, GameFlags;
extern int fscroll;   // the graph's scroll offset
extern int HoldMe;    // the clicked board selection
extern int intextedit;  // a login field of the Online tab has the keyboard

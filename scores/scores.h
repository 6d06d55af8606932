// Scores: the scramble key, the score file and the board.
#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "scores/score_record.h"

extern std::string GameUniqueKey;

int GetUniqueKey();
int LoadScores();
int SaveScores();
int Graph(int x, int w, int mode, int level, int flags, int interactive);
// The same over the downloaded table AltScores (the online tab passes −(GameMode + 1) as mode).
int AltGraph(int x, int w, int mode, int level, int flags, int interactive);

// Board selection and the run's record selectors, shared with the title screen.
extern int GameMode, GameLevel, GameFlags;
extern int fscroll;   // the graph's scroll offset
extern int HoldMe;    // the clicked board selection
extern int intextedit;  // a login field of the Online tab has the keyboard
extern const Scores* ThisIsHigh;  // the local record the online tab uploads

// The local records (newest first once sorted), the downloaded online table, and the record touched
// last.
extern std::list<Scores> Highscores;
extern std::list<Scores> AltScores;
extern Scores* High;

extern int score;     // the run's points
extern int Mybadges;  // badge set of the run in progress

// Calendar-seconds stamp of a date text ("" for now).
int64_t Timestamp(const std::string& date = "");

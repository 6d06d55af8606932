// Scores: the scramble key, the score file and the board.
#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "scores/bit_flags.h"
#include "scores/score_record.h"
#include "scores/scrambler.h"
#include "scores/timestamps.h"

// Reads "nuscores.dat" of the current folder at the first display load; later loads keep the list
// in memory, which holds every run since (each was saved as it was added). Returns 0.
int LoadScores();
// Writes "nuscores.dat" of the current folder from RegName, RegPass and Highscores (newest first,
// downloaded records left out): beside the old file, then renamed over it, owner-only. A failed
// write is logged and leaves the old file. Safe to call at any time; returns 0.
int SaveScores();
// The score panel: ranks the records of `mode`, `level` and `flags` into HighTable, and when
// `interactive` draws the board, the history graph and the details box, and prunes old records.
// Returns the best score (0 for an empty board).
int64_t Graph(int x, int w, int mode, int level, int flags, int interactive);
// The same over the downloaded table AltScores (the online tab passes −(GameMode + 1) as mode).
int64_t AltGraph(int x, int w, int mode, int level, int flags, int interactive);

// Board selection and the run's record selectors, shared with the title screen.
extern int GameMode, GameLevel, GameFlags;
extern int fscroll;   // the graph's scroll offset, 0–1000
extern int HoldMe;    // the clicked selection: 0 none, n the n-th matching record, 1000 + r board row r
extern int GetTheLastOne;       // 1: the next interactive board call selects the newest record
extern const Scores* drawscore;   // the record whose details show in the current frame
extern const Scores* ThisIsHigh;  // the local record the online tab uploads

// The local records (newest first once sorted), the downloaded online table, and the record touched
// last. Records are never moved while in a list, so pointers to them stay valid until removal.
extern std::list<Scores> Highscores;
extern std::list<Scores> AltScores;
extern Scores* High;

extern int score;     // the run's points
extern int Mybadges;  // badge set of the run in progress

// A record about to leave its list: every global that refers to it (High, drawscore, ThisIsHigh,
// the board's slots) lets go of it, so nothing is left pointing at a removed record.
void ForgetRecord(const Scores* gone);

// Gives the score part's globals back their load values: both lists empty, no record referred to,
// the board's selection and scroll, the run's selectors and badges, the file not yet read, and
// the online service's state and messages.
void ResetScoreGlobals();

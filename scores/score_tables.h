// The scores' global tables, created once at start-up and alive for the whole process.
#pragma once
#include <string>

#include "scores/score_record.h"

extern std::string MOTD[20];   // the online service's message of the day, entries 1–19
extern std::string BadgeT[16]; // badge titles; left empty in this game
// The score board: slots 1–25 refer to records of the score list (slot 1 best); nullptr is empty.
extern const Scores* HighTable[50];

// The score file "nuscores.dat": the account line scrambled with RegKey, then one scrambled line per
// local record, newest first.
#pragma once
#include <string>

#include "scores/score_record.h"

// 1 once a display load has read the score file (or found none); later loads keep the list.
extern int ScoresLoaded;

// The 13-character token between a record's main fields and its best values ("¥" is byte 165).
extern const std::string kBestSeparator;

// "Score|Name|Badges|Timestamp|Level|GameMode|GameFlags|Quit" + kBestSeparator + Best 1–30 joined
// by "|".
std::string RecordText(const Scores& record);
// Fills `record` from a record text; false when the text holds no "|" (not a record). Missing
// fields read as 0; every number but Score and Timestamp is read as its absolute value.
bool ParseRecord(const std::string& text, Scores& record);

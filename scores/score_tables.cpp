/*
 * Defines the three tables; as globals, HighTable's slots start as nullptr, meaning empty.
 */
#include "scores/score_tables.h"

std::string MOTD[20];
std::string BadgeT[16];
const Scores* HighTable[50];

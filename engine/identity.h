// The game's identity: its number (a build setting) and its two title words.
#pragma once
#include <string>

#ifndef GAME_WEEK
#define GAME_WEEK 42
#endif

inline constexpr int GameWeek = GAME_WEEK;
extern const std::string GameName1;  // "Fenwix's"
extern const std::string GameName2;  // "Drubble"
extern std::string GameName;         // "#" + number + " : " + GameName1 + " " + GameName2

// "#<number> : <GameName1> <GameName2>" for a game number.
std::string MakeGameName(int week);
// A number in three digits: zeros in front, the last three of a longer one.
std::string ThreeDigits(int n);
// The per-game folder: the number in three digits followed by "/".
std::string GameFolder(int week);

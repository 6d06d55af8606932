// Score pop-ups and the name-entry screen.
#pragma once
#include <string>

int DrawScores();
int GetPlayerName();

// One frame of editing a text field: appends the next typed character (codes 32 and up) and
// applies a Backspace hit (code 8). At most one character is added and one removed per call.
std::string Inputter(const std::string& text);

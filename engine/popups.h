// Score pop-ups, the number formatter, and text entry (the name screen and the online tab's fields).
#pragma once
#include <cstdint>
#include <list>
#include <string>

// A score pop-up: points shown at a world position (the run camera's zoomed pixels), rising and
// fading over its 120 frames.
struct ore {
    int n = 0;
    float x = 0, y = 0;
    int t = 0;  // frames left
    int r = 0, g = 0, b = 0;
};
extern std::list<ore> scoreget;  // live pop-ups, oldest first

// Adds `points` to the run's score and spawns their pop-up at (x, y) in colour (r, g, b). Returns 0.
int Gimme(int points, int x, int y, int r, int g, int b);
// Draws and ages every pop-up, removing those whose time is up; always leaves the drawing state
// reset with font 3 selected. Called first in every frame by fps. Returns 0.
int DrawScores();
// `prefix` followed by n with "," between groups of three digits ("-1,234").
std::string MoneyDisplay(int64_t n, const std::string& prefix = "");

// One frame of editing a text field: appends the next typed character (codes 32 and up) and
// applies a Backspace hit (code 8). At most one character is added and one removed per call.
std::string Inputter(const std::string& text);

// Longest player name that name entry accepts, and where names downloaded from the score service
// are cut; the board shows the first 24 characters.
inline constexpr size_t kMaxNameLength = 64;
// Whether name entry lets `c` join `name`: codes 32–255, never "|", never a character that would
// complete the score file's field separator token, and never beyond kMaxNameLength. Such
// characters would shift or cut the fields of the name's record in the score file.
bool NameAccepts(const std::string& name, int c);

// The modal "Enter Your Name" screen after a run: edits MyName until Return, a click or Esc.
// Returns 0 once the confirming input has been released.
int GetPlayerName();

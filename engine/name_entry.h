// Text entry: one frame of editing a field (the online tab's fields) and the name screen.
#pragma once
#include <cstddef>
#include <string>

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

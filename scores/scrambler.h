// The text scrambler that guards the score file and what the online tab sends: a line of text
// becomes upper-case hexadecimal pairs carrying two six-digit checksums, and only a line whose
// checksums hold turns back. Texts are 8-bit, one byte a character.
#pragma once
#include <string>

// The per-game default key, built once at start-up by GetUniqueKey. Never shown, logged or stored.
extern std::string GameUniqueKey;
// Built-in keys: the input of the per-game key, and the key of the account line and of the
// account fields sent to the score service.
extern const std::string GameKey;  // 31 characters
extern const std::string RegKey;   // 8 characters

// Builds GameUniqueKey from the title words, GameKey and the game's number. Returns 0.
int GetUniqueKey();

// The scrambled form of `text` with `key` ("" means GameUniqueKey): 2 × (length + 12) digits 0–9
// and A–F. Characters are bytes, so every text of codes 1–255 comes back whole from Unscramble.
std::string Scramble(const std::string& text, const std::string& key = "");

// The plain text of a scrambled line, or "XXX" when it does not unscramble with `key` ("" means
// GameUniqueKey): a damaged, edited or foreign line, one scrambled with another key, or anything
// too short or holding other characters than 0–9 and A–F. A trailing odd digit is ignored.
std::string Unscramble(const std::string& scrambled, const std::string& key = "");

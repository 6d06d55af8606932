// Bit flags and badges. Flag n (1-based) is bit n − 1 of a 32-bit word; a flag word holds flags
// 1–30, badges are flags 1–16 of a record's Badges.
#pragma once
#include <cstdint>

// 1 when flag n of `word` is set, else 0; 0 for n outside 1–32.
int GetFlag(int32_t word, int n);
// The word with flag n set to `value` (0 or 1; any non-zero value counts as 1). Bits 31 and 32 are
// always cleared. A flag number outside 1–30 changes no flag (the high bits are still cleared).
int32_t SetFlag(int32_t word, int n, int value);
// Awards badge n to the run in progress: the flag in Mybadges, a comment with its title and the
// badge sound. Badge numbers outside 1–16 are ignored. Returns 0.
int GiveBadge(int n);

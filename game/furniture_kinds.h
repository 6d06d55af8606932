// Furniture kinds: a piece's kind is also its frame in "furniture.png". Ranges are inclusive.
#pragma once

namespace kind {
inline constexpr int ChestFirst = 0, ChestLast = 3;          // one cell, holds a card
inline constexpr int CabinetFirst = 4, CabinetLast = 9;      // weapon cabinet, three cells
inline constexpr int BookcaseFirst = 10, BookcaseLast = 15;  // three cells
inline constexpr int WorkbenchFirst = 17, WorkbenchLast = 28;
inline constexpr int RunEndFirst = 29;  // this kind and every one above ends the run when used
inline constexpr int ExitTarget = 42;   // the exit piece the target arrow points at
}  // namespace kind

inline bool KindIn(int n, int first, int last) { return n >= first && n <= last; }

// The record every finished run leaves behind, and its order.
#pragma once
#include <cstdint>
#include <list>
#include <string>

struct Scores {
    int64_t Score = 0;
    int64_t Timestamp = 0;  // calendar seconds
    int32_t Badges = 0;     // badge n is bit n − 1
    std::string Name;
    int32_t Best[31] = {};  // entries 1–30 carry values
    int32_t Level = 0;
    int32_t GameMode = 0;   // −(mode + 1) in records of the downloaded online table
    int32_t GameFlags = 0;
    int32_t Quit = 0;       // 1 when the run was ended from the pause screen

    // Sort key for ascending sorts, newest first: negative when this record is newer than `other`,
    // 0 for equal stamps, positive when it is older; 1 for a null `other`. Only the sign counts:
    // the full 64-bit stamps are compared, so stamps that differ above bit 31 still order.
    int Compare(const Scores* other) const;

    // Strict "comes first" for std::list::sort (stable, so equal stamps keep their list order):
    //     Highscores.sort(Scores::NewestFirst);
    static bool NewestFirst(const Scores& a, const Scores& b) { return a.Compare(&b) < 0; }
};

// Orders a list of records newest first, keeping the list order of equal stamps.
inline void SortNewestFirst(std::list<Scores>& records) { records.sort(Scores::NewestFirst); }

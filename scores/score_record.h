// The record every finished run leaves behind.
#pragma once
#include <cstdint>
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
};

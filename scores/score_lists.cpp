// The score lists and the selectors shared with the title screen.
#include <algorithm>
#include <iterator>

#include "scores/online.h"
#include "scores/score_file.h"
#include "scores/score_tables.h"
#include "scores/scores.h"

int GameMode = 0, GameLevel = 0, GameFlags = 0;

std::list<Scores> Highscores;
std::list<Scores> AltScores;
Scores* High = nullptr;
int score = 0;
int Mybadges = 0;

// Compares addresses only and never reads the record; a null gone changes nothing.
void ForgetRecord(const Scores* gone) {
    if (gone == nullptr) return;
    if (High == gone) High = nullptr;
    if (drawscore == gone) drawscore = nullptr;
    if (ThisIsHigh == gone) ThisIsHigh = nullptr;
    for (const Scores*& slot : HighTable)
        if (slot == gone) slot = nullptr;
}

void ResetScoreGlobals() {
    // The references first: the lists below take their records with them.
    High = nullptr;
    drawscore = nullptr;
    ThisIsHigh = nullptr;
    // All 50 board slots are emptied, not only slots 1–25.
    std::fill(std::begin(HighTable), std::end(HighTable), nullptr);
    Highscores.clear();
    AltScores.clear();
    // With ScoresLoaded back at 0, the next LoadScores reads the file again instead of keeping the
    // list.
    ScoresLoaded = 0;
    HoldMe = 0;
    fscroll = 0;
    GetTheLastOne = 0;
    GameMode = GameLevel = GameFlags = 0;
    intextedit = 0;
    score = 0;
    Mybadges = 0;
    for (std::string& title : BadgeT) title.clear();
    for (std::string& line : MOTD) line.clear();
    ResetOnlineGlobals();
}

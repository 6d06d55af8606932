// The end of a run: the "Game Over" picture, the wait, the player's name and the run's record.
#pragma once
#include "scores/score_record.h"

// The record of the run that just ended (Quit from the run's end flag).
Scores RunRecord();

// The run's final state as last shown, pop-up included, with "Game Over" over it; not flipped.
void DrawGameOverPicture();

// From the end of the last frame to the return to the title screen.
void EndRun();

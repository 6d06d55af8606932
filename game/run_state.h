// The state of the run in progress. PlayGame sets it up at the start of every run; the weapons,
// the HUD and the pop-up screens read and change it within the run's frames.
#pragma once

extern int plevel;      // the player's level in this run
extern int pexp;        // experience toward the next level
extern int pnext;       // experience needed for the next level
extern int phealth;     // health
extern int runend;      // 0 running, 1 died or left, 99 quit from the pause screen
extern int psx, psy;    // the player's screen position, from the last movement step
extern int bookexp;     // experience given by the last bookcase
extern int foundstate;  // found-card screen: 3 when a chest is opened, 1 once its card is stored
extern int popupshown;  // the pop-up state the last frame's pop-up step drew (Card[6] as it found it)

// Click latches: set when a press has been used, cleared by the run when the button is released.
extern int mlatch;     // mouse button 1, shared by every click action of the run
extern int swlatch;    // switch weapon
extern int swreq;      // a switch was asked for this frame
extern int wblatch;    // workbench: mouse button 1, also set when a workbench is used
extern int firelatch;  // mouse button 2, also set by firing

// Pop-up screen state kept between frames (and, for the cabinet picks, between runs).
extern int PutTo;     // selected workbench box: 0 none, 1 element, 2 second element, 3 style, 4 add-on
extern int CabinetA;  // picked held slot 1–4 on the cabinet screen, 0 none
extern int CabinetB;  // picked cabinet slot 11–18, 0 none

// The start values of every run global, in this one place: the set-up of a run applies them once the
// dungeon is built, and the load reset applies them too, so a global added here is right in both.
// Kept from one run to the next on purpose, and so not set here: the player's offset pox, poy
// within its cell, the workbench box PutTo, the cabinet picks CabinetA, CabinetB and the weapon of
// the moment other than weNewload (a shot in a run's first frame uses what the last run derived).
// bghue starts at 0 here; the set-up then gives it a random hue.
void ApplyRunStartValues();

// Every run global (this state, the frame state and the weapon of the moment) back to its load value.
void ResetRunGlobals();

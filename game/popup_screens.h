// The five pop-up screens and the pieces they share. Each screen draws itself and handles its own
// clicks in one call; PopupScreens (game/popups.h) calls the open one once a frame.
#pragma once
#include "game/world.h"

void CabinetScreen();    // Card[6] 2
void BookScreen();       // Card[6] 3
void LevelUpNotice();    // Card[6] 4
void FoundCardScreen();  // Card[6] 5 and above: the card found
void WorkbenchScreen();  // Card[6] 1

// The virtual screen's centre, halved with truncation.
int PopupCentreX();
int PopupCentreY();

// A mouse button held, as the screens read it (never while the still picture is drawn).
bool ButtonDown(int button);

// A click: the button is down and its latch is clear. A click sets the latch, so a held button
// acts once.
bool Clicked(int button, int& latch);

// The click sound every screen plays.
void PopupClick();

// Closes the open screen with its click.
void ClosePopup();

// The small panel of the book, the level-up notice and the found-card screen, after a reset of the
// drawing state.
void NoticePanel();

// A filled rectangle in the current colour, scale and alpha.
void FillBox(int x, int y, int w, int h);

// The weapon record in a slot, or nullptr when the slot has none.
pon* WeaponInSlot(int slot);

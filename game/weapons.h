// Weapons, firing and bullets: the weapon slots, the weapon bar with switching, the weapon of the
// moment, the level gate, the bullets of one shot and their flight.
#pragma once
#include "game/world.h"

// The weapon of the moment, derived from the slot-1 record by the weapon bar. A shot reads the
// values derived in the frame before, so these live from frame to frame and from run to run.
extern int weElement, weStyle, weX;
extern int weSpeed, weDamage, weReload;
extern int weNewload;  // frames before the next shot may go; 0 ready
extern int meX;        // copied into every bullet; nothing sets it
// No weapon of the moment and the gun ready: the values before the first run.
void ResetWeaponGlobals();

// The bullets of one shot of the style weStyle, from the player's screen position (x, y) (top-left
// of the sprite), in the aim direction (degrees, 0 down the screen, −90 right). Returns 0.
int Add(int x, int y, int element, float angle);

// Whether a weapon's element code (1–4 single, 9–14 pairs) fires bullets of element e (1–4).
bool FiresElement(int code, int e);

// Whether the player's level allows a style and an add-on.
bool LevelAllows(int style, int addon, int level);

// The weapon of the moment from a slot-1 record.
void DeriveWeapon(const pon& w);

// Frame steps, in the order the run calls them.
void BulletStep();   // flight, orbit, wall hits, homing, drawing and life
void FillSlots();    // every slot 1–19 holds a record
void FireStep();     // reload count and firing
void WeaponBar();    // switching, the digit keys, the icons and the weapon of the moment

// The bullets as the bullet step draws them, without moving them.
void DrawBullets();

// The bar's icons without acting on input: the firing weapon (slot 1) and, fainter on the row below,
// the switch weapon (slot 2). The weapon bar step draws with it, and so does the still picture.
void DrawWeaponBar();

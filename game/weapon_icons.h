// The pictures of a weapon's parts. A part's icon is the frame of "gfx.png" that its card also
// uses: element code e is frame e + 7, style s frame s + 23, add-on a frame a + 48.
#pragma once
#include "game/world.h"

inline constexpr int kGfxFrames = 64;  // frames in the "gfx.png" strip

// The icon frame of a part code, or 0 when the code names no part of that kind. Records can carry
// any integer, so a code is checked before it picks a frame: a stray value must not show the
// picture of some other part.
int ElementIcon(int element);  // 1-4 and the pair codes 9-14
int StyleIcon(int style);      // 1-7
int AddOnIcon(int addOn);      // 1-3

// The frame of a carried or found card's picture, or 0 when the id is no frame of the strip.
int CardPicture(int card);

// Draws the weapon's element, style and add-on icons at the current scale and colour, each at its
// own x on the row y; parts the weapon lacks are left out.
void DrawPartIcons(const pon& weapon, int elementX, int styleX, int addOnX, int y);

// Where the world lands on the play screen: a thing's zoomed position less the camera, truncated
// toward zero. Shared by the map, the furniture and the monsters.
#pragma once
#include "engine/display.h"
#include "game/world.h"

// A cell's side on the screen.
inline float CellSize() { return 64 * zoom; }

// Screen position of a cell's top-left corner.
inline int CellScreenX(int x) { return static_cast<int>(x * 64 * zoom - scrx); }
inline int CellScreenY(int y) { return static_cast<int>(y * 64 * zoom - scry); }

// Whether a cell-sized thing at (sx, sy) can be on screen: the test the map and the furniture
// draw by.
inline bool CellVisible(int sx, int sy) {
    return sx > -CellSize() && sy > -CellSize() && sx < VScrw + CellSize() && sy < VScrh + CellSize();
}

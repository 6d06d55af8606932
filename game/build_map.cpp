// BuildMap: the whole dungeon of a run, behind the "Building Dungeon" screen.
#include <string>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "game/dungeon.h"
#include "game/world.h"
#include "platform/display.h"
#include "platform/draw.h"

void DrawBuildProgress(int percent) {
    SetCol(255, 255, 255, 1);
    SetSize(1, 1);
    plat::Cls();
    UseFont(1, 5);
    SetCol(255, 255, 255);
    Text(VScrw / 2, VScrh / 2 - 50, "Building Dungeon", 1, 1);
    Text(VScrw / 2, VScrh / 2, std::to_string(percent) + "%", 1, 1);
    plat::Flip(false);
}

// Example: w = 2, h = 2 at (5, 5) tests cells 4 to 8 on each axis, and any tile above 0 there
// gives 0.
int IsGap(int w, int h, int x, int y) {
    const int x0 = x - 1, x1 = x + w + 1, y0 = y - 1, y1 = y + h + 1;
    if (x0 < 0 || y0 < 0 || x1 > MapSide - 1 || y1 > MapSide - 1) return 0;
    // Cells on the map's outer border are not tested.
    for (int cx = x0; cx <= x1; ++cx) {
        if (cx < 1 || cx > MapSide - 2) continue;
        for (int cy = y0; cy <= y1; ++cy) {
            if (cy < 1 || cy > MapSide - 2) continue;
            if (tile[CellIndex(cx, cy)] > 0) return 0;
        }
    }
    return 1;
}

// The stages must run in this order: ChooseStart reads the map and trace that the layout leaves,
// BrightnessPass then overwrites trace with levels, CopyTraceToMap moves those into map, the void
// pass builds tile from them, and the camera needs the start cell.
int BuildMap(int64_t seed) {
    LayoutDungeon(seed);
    ChooseStart();
    BrightnessPass();
    CopyTraceToMap();
    VoidAndCollisionPass();
    PlaceCamera();
    PopulateDungeon();
    return 0;
}

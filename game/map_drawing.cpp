// The map step: the visible cells of the dungeon, walls tinted with the level colour and floors
// by their brightness, and the cell under the mouse.
#include <algorithm>
#include <cmath>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "game/images.h"
#include "game/run_frame.h"
#include "game/run_view.h"
#include "game/world.h"

namespace {

// The first and last column (or row) whose screen position can pass the visibility test.
void VisibleSpan(float camera, int screen, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::floor((camera - CellSize()) / CellSize())) - 1);
    last = std::min(MapSide - 1, static_cast<int>(std::ceil((camera + screen + CellSize()) / CellSize())) + 1);
}

}  // namespace

void MapStep() {
    ResetDraw();
    mcx = mcy = -1;
    SetSize(zoom);
    // Only the columns and rows that can be on screen are visited; the visibility test below still
    // decides, so the same cells are drawn in the same order as a walk over the whole grid.
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    VisibleSpan(scrx, VScrw, x0, x1);
    VisibleSpan(scry, VScrh, y0, y1);
    for (int x = x0; x <= x1; ++x) {
        const int sx = CellScreenX(x);
        for (int y = y0; y <= y1; ++y) {
            const int sy = CellScreenY(y);
            if (!CellVisible(sx, sy)) continue;
            if (mx >= sx && my >= sy && mx <= sx + CellSize() && my <= sy + CellSize()) {
                mcx = x;
                mcy = y;
            }
            const int i = CellIndex(x, y);
            const int frame = (7 * x + y) % 64;
            if (map[i] == 0) {
                SetCol(lr, lg, lb);
                drawimg(bga, sx, sy, frame, 1);
            } else if (map[i] > 0) {
                ColorHSL(tile[i], 100, 10 * map[i]);
                drawimg(bgb, sx, sy, frame, 1);
            }
        }
    }
}

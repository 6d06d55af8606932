// Furniture in the frame: the exit piece found anew, the use key on the pieces beside the player,
// and the drawing of the pieces on screen.
#include <cstdlib>

#include "engine/draw_helpers.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "game/effects.h"
#include "game/furniture_kinds.h"
#include "game/images.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/run_view.h"
#include "game/world.h"
#include "platform/random.h"

namespace {

void UsePiece(iture& f) {
    const int k = f.n;
    if (KindIn(k, kind::ChestFirst, kind::ChestLast)) {
        foundstate = 3;
        furnPutBack = &f;
        Card[6] = f.hasgot;
        event(EvChest, 0, 0, 0);
    } else if (KindIn(k, kind::CabinetFirst, kind::CabinetLast)) {
        Card[6] = 2;
    } else if (KindIn(k, kind::BookcaseFirst, kind::BookcaseLast)) {
        bookexp = plat::Rand(1, 3) * 5;
        pexp += bookexp;
        Card[6] = 3;
    } else if (KindIn(k, kind::WorkbenchFirst, kind::WorkbenchLast)) {
        Card[6] = 1;
        PutTo = 0;
        wblatch = 1;
    } else if (k >= kind::RunEndFirst) {
        runend = 1;
    }
}

// Draws a piece when it is on screen; answers whether it was.
bool DrawPiece(const iture& f) {
    const int fx = CellScreenX(f.x), fy = CellScreenY(f.y);
    if (!CellVisible(fx, fy)) return false;
    drawimg(fgfx, fx, fy, f.n, 1);
    return true;
}

}  // namespace

bool Beside(int x, int y) {
    return (std::abs(px - x) < 2 && py == y) || (px == x && std::abs(py - y) < 2);
}

void FurnitureStep() {
    SetSize(2 * zoom);
    SetCol(255, 255, 255, 1);
    exitseen = 0;
    const bool use = PlayKey(ActUse, 1) != 0;
    for (iture& f : furniture) {
        furn = &f;
        if (f.n == kind::ExitTarget) {
            exitx = f.x;
            exity = f.y;
        }
        if (use && Card[6] == 0 && Beside(f.x, f.y)) UsePiece(f);
        if (DrawPiece(f) && f.n == kind::ExitTarget) exitseen = 1;
    }
}

void DrawFurniture() {
    SetSize(2 * zoom);
    SetCol(255, 255, 255, 1);
    for (const iture& f : furniture) DrawPiece(f);
}

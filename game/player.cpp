// The player and the camera: the movement speed and the floor click, movement with its collision
// tests, the player's drawing, the camera's glide and target, and the target arrow to the exit.
#include <algorithm>
#include <cmath>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/strings.h"
#include "game/images.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/world.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/runtime.h"

namespace {

// The offset added per step while walking or running, and how far the facing sprite shifts from
// the body.
constexpr int kWalk = 8, kRun = 16;
constexpr int kFacing = 16;
constexpr int kArrowFrame = 23;

// Off the grid counts as blocked: the player never walks out of the world.
bool Blocks(int x, int y) { return !OnMap(x, y) || tile[CellIndex(x, y)] == 1; }

bool PlayerFree() { return Card[6] == 0 || Card[6] == 4; }

}  // namespace

// Each call closes a sixteenth of the gap: with scrx 0 and aimx 160, scrx becomes 10.
void CameraGlide() {
    scrx -= (scrx - aimx) / 16;
    scry -= (scry - aimy) / 16;
}

void SpeedAndFloorClick() {
    SetSize(zoom);
    runspeed = PlayKey(ActRun, 1) ? kRun : kWalk;
    // Latches a click only when the mouse cell is on the map, outside the HUD bar, on floor (map >
    // 0), with the latch clear and the player free.
    if (OnMap(mcx, mcy) && !Mousein(VScrw / 2 - 257, VScrh - 74, 514, 74) && plat::MouseDown(1) &&
        mlatch == 0 && map[CellIndex(mcx, mcy)] > 0 && PlayerFree())
        mlatch = 1;
}

void PlayerStep() {
    facex = facey = 0;
    if (PlayerFree()) {
        if (PlayKey(ActRight, 1)) {
            pox += runspeed;
            facex = kFacing;
        }
        // Each direction is checked right after its key, in the order right, left, up, down.
        // Moving toward a blocked neighbour zeroes the offset, so pox 8 against a wall on the
        // right becomes 0.
        if (pox > 0 && Blocks(px + 1, py)) pox = 0;
        if (PlayKey(ActLeft, 1)) {
            pox -= runspeed;
            facex = -kFacing;
        }
        if (pox < 0 && Blocks(px - 1, py)) pox = 0;
        if (PlayKey(ActUp, 1)) {
            poy -= runspeed;
            facey = -kFacing;
        }
        if (poy < 0 && Blocks(px, py - 1)) poy = 0;
        if (PlayKey(ActDown, 1)) {
            poy += runspeed;
            facey = kFacing;
        }
        if (poy > 0 && Blocks(px, py + 1)) poy = 0;
    }
    // Moving more than half a cell shifts the cell and wraps the offset by 64: pox 40 becomes −24
    // with px + 1.
    if (pox < -32) { pox += 64; px -= 1; }
    if (poy < -32) { poy += 64; py -= 1; }
    if (pox > 32) { pox -= 64; px += 1; }
    if (poy > 32) { poy -= 64; py += 1; }
    psx = static_cast<int>(px * 64 * zoom + pox * zoom - scrx);
    psy = static_cast<int>(py * 64 * zoom + poy * zoom - scry);
    DrawPlayer();
    // Within 148 of the left or top edge, or 180 of the right or bottom edge, the camera target
    // jumps by the screen size minus 360. CameraGlide then eases the camera toward it.
    if (psx < 148) aimx -= VScrw - 360;
    if (psx > VScrw - 180) aimx += VScrw - 360;
    if (psy < 148) aimy -= VScrh - 360;
    if (psy > VScrh - 180) aimy += VScrh - 360;
}

void DrawPlayer() {
    SetSize(zoom);
    SetCol(255, 255, 255, 1);
    drawimg(gfx, psx, psy, 0, 2);
    drawimg(gfx, psx + facex, psy + facey, 1, 2);
}

void TargetArrow() {
    // Shows the arrow only above level 3 and when FurnitureStep did not draw the exit this frame.
    if (plevel <= 3 || exitseen != 0) return;
    const double dx = (px * 64 + pox) - exitx * 64;
    const double dy = (py * 64 + poy) - exity * 64;
    const double angle = plat::ATan2Deg(-dx, dy);
    // Uses an eighth of the unzoomed world distance, capped at 0.4 of the screen height: an exit
    // 800 units away puts the arrow 100 pixels from the centre.
    const double distance = std::min(std::sqrt(dx * dx + dy * dy) / 8, 0.4 * VScrh);
    ResetDraw();
    SetSize(0.8f);
    SetRot(static_cast<float>(angle));
    plat::DrawImage(gfx, static_cast<float>(VScrw / 2 + plat::SinDeg(angle) * distance),
                    static_cast<float>(VScrh / 2 - plat::CosDeg(angle) * distance), kArrowFrame);
}

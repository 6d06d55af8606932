// The cabinet screen: the four held weapons beside the eight stored in the dungeon's cabinets.
// Picking one of each side exchanges them.
#include <cstdlib>

#include "engine/draw_helpers.h"
#include "engine/strings.h"
#include "game/popup_screens.h"
#include "game/run_state.h"
#include "game/weapon_icons.h"

namespace {

bool HeldSlot(int slot) { return slot >= 1 && slot <= 4; }
bool CabinetSlot(int slot) { return slot >= 11 && slot <= 18; }

// How the rows of one side look: the box, its colour, and where the icons stand at what scale.
struct RowLook {
    int w, h;
    int r, g, b;
    float alpha;
    float iconScale;
    int styleDx, addOnDx;
};
constexpr RowLook kHeldRow = {232, 68, 100, 100, 180, 0.75f, 1.0f, 72, 160};
constexpr RowLook kCabinetRow = {108, 36, 100, 180, 100, 0.5f, 0.5f, 36, 72};

// One row: the box that picks the slot for its side, then the weapon's icons over it.
void WeaponRow(const pon& weapon, int x, int y, const RowLook& look, int& pick) {
    SetSize(1);
    SetCol(static_cast<float>(look.r), static_cast<float>(look.g), static_cast<float>(look.b),
           look.alpha);
    if (pick == weapon.pos) SetCol(255, 100, 100, 1);
    if (Mousein(x - 2, y - 2, look.w, look.h)) {
        SetCol(100, 200, 200, 0.9f);
        if (Clicked(1, mlatch)) {
            pick = weapon.pos;
            PopupClick();
        }
    }
    FillBox(x - 2, y - 2, look.w, look.h);
    SetCol(255, 255, 255, 1);
    SetSize(look.iconScale);
    DrawPartIcons(weapon, x, x + look.styleDx, x + look.addOnDx, y);
}

}  // namespace

void CabinetScreen() {
    const int cx = PopupCentreX(), cy = PopupCentreY();
    ResetDraw();
    SetCol(120, 250, 120, 0.9f);
    FillBox(cx - 350, cy - 250, 700, 500);

    const bool left = !Mousein(cx - 350, cy - 250, 700, 500) && Clicked(1, mlatch);
    const bool right = Clicked(2, firelatch);
    if (left || right) ClosePopup();

    SetCol(0, 0, 0);
    UseFont(1, 2);
    Text(cx - 340, cy - 240, "Weapons Held");
    Text(cx + 40, cy - 240, "Weapons in Cabinet");

    for (const pon& w : weapons) {
        if (HeldSlot(w.pos)) {
            const int x = cx - 340, y = cy - 200 + 100 * (w.pos - 1);
            WeaponRow(w, x, y, kHeldRow, CabinetA);
        } else if (CabinetSlot(w.pos)) {
            const int x = cx + 40, y = cy - 200 + 50 * (w.pos - 11);
            WeaponRow(w, x, y, kCabinetRow, CabinetB);
        }
    }

    // Both sides picked: one pass over the list swaps the two slots. A moved record is marked
    // negative for the rest of its own step, so it cannot be moved back by the second test.
    if (HeldSlot(CabinetA) && CabinetSlot(CabinetB)) {
        for (pon& w : weapons) {
            if (w.pos == CabinetA) w.pos = -CabinetB;
            if (w.pos == CabinetB) w.pos = -CabinetA;
            w.pos = std::abs(w.pos);
        }
        CabinetA = 0;
        CabinetB = 0;
    }
}

// The pop-up step of a run frame, and what the screens share.
#include "game/popups.h"

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "game/popup_screens.h"
#include "platform/draw.h"
#include "platform/input.h"

void PopupScreens() {
    // A screen that closes leaves the state at 0, and no screen opens another, so at most one of
    // these runs in a frame; the order is the one in which they are examined.
    if (Card[6] == 2) CabinetScreen();
    if (Card[6] == 3) BookScreen();
    if (Card[6] == 4) LevelUpNotice();
    if (Card[6] >= 5) FoundCardScreen();
    if (Card[6] == 1) WorkbenchScreen();
}

int PopupCentreX() { return VScrw / 2; }
int PopupCentreY() { return VScrh / 2; }

bool Clicked(int button, int& latch) {
    if (latch != 0 || !plat::MouseDown(button)) return false;
    latch = 1;
    return true;
}

void PopupClick() { PlaySFX(10, 1, 1, 0); }

void ClosePopup() {
    Card[6] = 0;
    PopupClick();
}

void FillBox(int x, int y, int w, int h) {
    plat::DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                   static_cast<float>(h));
}

void NoticePanel() {
    ResetDraw();
    SetCol(120, 250, 120, 0.9f);
    FillBox(PopupCentreX() - 225, PopupCentreY() - 160, 450, 320);
}

pon* WeaponInSlot(int slot) {
    for (pon& w : weapons)
        if (w.pos == slot) return &w;
    return nullptr;
}

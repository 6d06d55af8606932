// The pop-up step of a run frame, and what the screens share.
#include "game/popups.h"

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "game/popup_screens.h"
#include "game/run_state.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace {

// While the still picture behind "Game Over" is drawn the screens only draw: no click or held
// button reaches them.
bool stillPicture = false;

void OpenScreen() {
    // A screen that closes leaves the state at 0, and no screen opens another, so at most one of
    // these runs in a frame; the order is the one in which they are examined.
    if (Card[6] == 2) CabinetScreen();
    if (Card[6] == 3) BookScreen();
    if (Card[6] == 4) LevelUpNotice();
    if (Card[6] >= 5) FoundCardScreen();
    if (Card[6] == 1) WorkbenchScreen();
}

}  // namespace

void PopupScreens() {
    // A screen closed in this frame was still drawn in it.
    popupshown = Card[6];
    OpenScreen();
}

void PopupPicture() {
    const int open = Card[6];
    Card[6] = popupshown;
    stillPicture = true;
    OpenScreen();
    stillPicture = false;
    Card[6] = open;
}

int PopupCentreX() { return VScrw / 2; }
int PopupCentreY() { return VScrh / 2; }

bool ButtonDown(int button) { return !stillPicture && plat::MouseDown(button); }

bool Clicked(int button, int& latch) {
    if (latch != 0 || !ButtonDown(button)) return false;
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

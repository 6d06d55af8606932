// The found-card screen: the card of an opened chest goes into one of the five card slots, or
// stays in its chest.
#include "engine/draw_helpers.h"
#include "engine/strings.h"
#include "game/cards.h"
#include "game/images.h"
#include "game/popup_screens.h"
#include "game/run_state.h"
#include "game/weapon_icons.h"

namespace {

// Takes the chest whose card was stored out of the world and frees its cell. The chest is looked
// up in the list rather than trusted: once removed (or after a new run emptied the list) it must
// not be touched again.
void RemoveChestOnOffer() {
    for (auto it = furniture.begin(); it != furniture.end(); ++it) {
        if (&*it != furnPutBack) continue;
        if (OnMap(it->x, it->y)) tile[CellIndex(it->x, it->y)] = 0;
        furniture.erase(it);
        break;
    }
    furnPutBack = nullptr;
}

}  // namespace

void FoundCardScreen() {
    // The card on offer is the one the screen opened with: a right click in this frame sets the
    // state to 0, and that 0 must never be stored as a card.
    const int found = Card[6];
    const int cx = PopupCentreX(), cy = PopupCentreY();
    NoticePanel();

    if (Clicked(2, firelatch)) ClosePopup();

    SetCol(80, 80, 0, 1);
    UseFont(1, 5);
    Text(cx + 64, cy - 156, "You Found...", 1, 0);
    if (CardPicture(found)) DescribeCard(cx - 220, cy - 116, found);
    SetCol(0, 0, 180, 1);
    UseFont(1, 2);
    Text(cx - 220, cy + 60, "Select a slot, or leave it.");

    SetSize(1);
    for (int n = 1; n <= 6; ++n) {
        const int x = cx - 221 + 72 * (n - 1), y = cy + 90;
        const bool inside = Mousein(x, y, 64, 64);
        // Boxes act only while the screen is still open: a right click already left the card in
        // its chest, so it can no longer also be stored.
        if (inside && Card[6] == found && Clicked(1, mlatch)) {
            if (n <= 5) {
                Card[n] = found;
                foundstate = 1;
            }
            ClosePopup();
        }
        if (inside)
            SetCol(255, 255, 0, 1);
        else if (n <= 5 && Card[n] == 0)
            SetCol(0, 80, 0, 1);
        else
            SetCol(255, 255, 255, 1);
        if (n <= 5 && Card[n] != 0) {
            if (const int f = CardPicture(Card[n])) drawimg(gfx, x, y, f, 1);
        } else {
            FillBox(x, y, 64, 64);
            if (n == 6) drawimg(gfx, x, y, 22, 1);
        }
    }

    if (foundstate == 1) {
        RemoveChestOnOffer();
        foundstate = 0;
    }
}

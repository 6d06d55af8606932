// Stand-in until the pop-up screens are built: shows nothing and closes an open screen on the
// next click of either mouse button.
#include "game/popups.h"

#include "game/run_state.h"
#include "game/world.h"
#include "platform/input.h"

void PopupScreens() {
    if (Card[6] == 0) return;
    const bool b1 = plat::MouseDown(1), b2 = plat::MouseDown(2);
    if ((b1 && mlatch == 0) || (b2 && firelatch == 0)) {
        Card[6] = 0;
        if (b1) mlatch = 1;
        if (b2) firelatch = 1;
    }
}

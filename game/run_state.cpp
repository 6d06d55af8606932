#include "game/run_state.h"

#include "game/run_frame.h"
#include "game/weapons.h"

int plevel = 0, pexp = 0, pnext = 25, phealth = 20, runend = 0;
int psx = 0, psy = 0;
int bookexp = 0, foundstate = 0, popupshown = 0;
int mlatch = 0, swlatch = 0, swreq = 0, wblatch = 0, firelatch = 0;
int PutTo = 0, CabinetA = 0, CabinetB = 0;

void ResetRunGlobals() {
    plevel = 0;
    pexp = 0;
    pnext = 25;
    phealth = 20;
    runend = 0;
    psx = psy = 0;
    bookexp = foundstate = popupshown = 0;
    mlatch = swlatch = swreq = wblatch = firelatch = 0;
    PutTo = CabinetA = CabinetB = 0;
    ResetFrameStateGlobals();
    ResetWeaponGlobals();
}

/*
 * Defines the run's counters, latches and frame state, with two resets: ApplyRunStartValues
 * restores the start values when each run starts, and ResetRunGlobals also clears the player
 * offset, the workbench part choice, the cabinet picks and the weapon globals, which
 * ApplyRunStartValues leaves alone.
 */
#include "game/run_state.h"

#include "game/run_frame.h"
#include "game/weapons.h"

int plevel = 0, pexp = 0, pnext = 25, phealth = 20, runend = 0;
int psx = 0, psy = 0;
int bookexp = 0, foundstate = 0, popupshown = 0;
int mlatch = 0, swlatch = 0, swreq = 0, wblatch = 0, firelatch = 0;
int PutTo = 0, CabinetA = 0, CabinetB = 0;

float bghue = 0;
int exitx = 0, exity = 0;
int exitseen = 0;
int mcx = -1, mcy = -1;
int pox = 0, poy = 0;
int facex = 0, facey = 0;
int runspeed = 8;

void ApplyRunStartValues() {
    plevel = 0;
    pexp = 0;
    pnext = 25;
    phealth = 20;
    runend = 0;
    // StartRunState replaces this 0 with a random hue straight after this call.
    bghue = 0;
    exitx = exity = 0;
    exitseen = 0;
    mcx = mcy = -1;
    psx = psy = 0;
    facex = facey = 0;
    runspeed = 8;
    mlatch = swlatch = swreq = wblatch = firelatch = 0;
    bookexp = 0;
    foundstate = 0;
    popupshown = 0;
    weNewload = 0;
}

void ResetRunGlobals() {
    ApplyRunStartValues();
    // What a run keeps from the one before starts from zero after loading.
    pox = poy = 0;
    PutTo = CabinetA = CabinetB = 0;
    ResetWeaponGlobals();
}

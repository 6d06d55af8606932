// One run: set-up, the frames until the run ends, then its end.
#include <algorithm>
#include <iterator>

#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/program.h"
#include "engine/selftest.h"
#include "game/dungeon.h"
#include "game/game.h"
#include "game/popups.h"
#include "game/run_end.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "scores/scores.h"

void ResetRun() {
    // Particles of the previous run are left to fade out in the first frames.
    EmptyRunLists();
    std::fill(std::begin(Card), std::end(Card), 0);
    score = 0;
    Mybadges = 0;
    std::fill(std::begin(MyBest) + 1, std::end(MyBest), 0);
    aimx = aimy = scrx = scry = 0;
    zoom = 0.75f;
}

void StartRunState() {
    ApplyRunStartValues();
    bghue = static_cast<float>(plat::Rnd(0, 255));
}

int PlayGame() {
    ResetRun();
    BuildMap(static_cast<int>(MMillisecs()));
    StartRunState();
    while (runend == 0) {
        RunFrame();
        if (fps(UseFPS, 0, 1) == 99) runend = 99;
    }
    EndRun();
    return 0;
}

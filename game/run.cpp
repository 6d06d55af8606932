// One run. The run loop arrives with the run's own work; until then a run builds its dungeon and
// ends at once.
#include "game/dungeon.h"
#include "game/game.h"
#include "game/world.h"
#include "platform/runtime.h"

int PlayGame() {
    furniture.clear();
    bullets.clear();
    weapons.clear();
    baddies.clear();
    for (int& c : Card) c = 0;
    aimx = aimy = scrx = scry = 0;
    zoom = 0.75f;
    BuildMap(static_cast<int>(plat::Millisecs()));
    return 0;
}

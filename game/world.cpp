// The world's lists, tables and globals. They live as long as the process; runs only empty and
// refill them.
#include "game/world.h"

#include <algorithm>
#include <iterator>

// The lists own their records; the pointers below point into them and go stale when a record is
// erased.
TList<icle> particles;
TList<pon> weapons;
TList<iture> furniture;
TList<die> baddies;
TList<let> bullets;

icle* part = nullptr;
pon* wea = nullptr;
iture* furn = nullptr;
die* bad = nullptr;
let* bul = nullptr;
iture* furnPutBack = nullptr;

int map[MapCells];
int tile[MapCells];
int trace[MapCells];
int BadGroup[256];

int HasWeapon[20];
int Card[20];

int px, py;
int lr, lg, lb;
int many;
int ThisBig;
int manydungeons;
int dungeonmap;
float aimx, aimy, scrx, scry;
// At this start scale a cell is 64 × 0.75 = 48 screen pixels; ResetWorldGlobals restores it rather
// than zeroing it.
float zoom = 0.75f;

// The current-record pointers are cleared along with the lists, since each would otherwise point
// at a freed node.
void EmptyRunLists() {
    weapons.clear();
    furniture.clear();
    baddies.clear();
    bullets.clear();
    wea = nullptr;
    furn = nullptr;
    bad = nullptr;
    bul = nullptr;
    furnPutBack = nullptr;
}

void ResetWorldGlobals() {
    EmptyRunLists();
    // Unlike EmptyRunLists, the full reset also empties the particles and forgets part.
    particles.clear();
    part = nullptr;
    std::fill(std::begin(map), std::end(map), 0);
    std::fill(std::begin(tile), std::end(tile), 0);
    std::fill(std::begin(trace), std::end(trace), 0);
    std::fill(std::begin(BadGroup), std::end(BadGroup), 0);
    std::fill(std::begin(HasWeapon), std::end(HasWeapon), 0);
    std::fill(std::begin(Card), std::end(Card), 0);
    px = py = 0;
    lr = lg = lb = 0;
    many = ThisBig = 0;
    manydungeons = 0;
    dungeonmap = 0;
    aimx = aimy = scrx = scry = 0;
    zoom = 0.75f;
}

// The world's lists, tables and globals. They live as long as the process; runs only empty and
// refill them.
#include "game/world.h"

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
float zoom = 0.75f;

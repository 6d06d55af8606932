// The world of one run: the five record types, the lists that own the live records, the
// current-record globals, the 512 × 512 cell tables and the globals the generator leaves behind.
#pragma once
#include <cstdint>
#include <list>

#include "game/camera.h"  // aimx, aimy, scrx, scry

// Ordered list of records that owns them; removal during a walk goes through the iterator.
template <class T>
using TList = std::list<T>;

// A new record has every field zero: the default member values are its constructor.

// Particle of an effect burst.
struct icle {
    float x = 0, y = 0;    // zoomed world pixels
    float dx = 0, dy = 0;  // per frame
    int32_t n = 0;         // frame of the monster sheet
    float alp = 0;
};

// Weapon slot.
struct pon {
    int32_t pos = 0;  // slot: 1 primary, 2 switch, 3-4 held, 5 workbench, 11-18 cabinet
    int32_t element = 0;
    int32_t elementb = 0;
    int32_t style = 0;
    int32_t speed = 0;
    int32_t damage = 0;
    int32_t reload = 0;
    int32_t x = 0;  // add-on
};

// One cell of a furniture piece.
struct iture {
    int32_t x = 0, y = 0;  // cell
    int32_t n = 0;         // kind, also the frame of "furniture.png"
    int32_t hasgot = 0;    // a chest's card
};

// Monster.
struct die {
    int32_t x = 0, y = 0;    // cell
    int32_t ox = 0, oy = 0;  // pixel offset within -32..32
    int32_t hp = 0;
    int32_t n = 0;  // kind 0-319; colour class n / 80 + 1
    int32_t stp = 0;
    int32_t anm = 0;
    int32_t spd = 0;
    int32_t dead = 0;
};

// Bullet.
struct let {
    float x = 0, y = 0;
    int32_t p = 0;
    int32_t t = 0;
    int32_t n = 0;
    float r = 0, rg = 0, xg = 0, yg = 0;
    int32_t path = 0;
    int32_t spin = 0;
    int32_t add = 0;
    int32_t add2 = 0;
};

extern TList<icle> particles;
extern TList<pon> weapons;
extern TList<iture> furniture;
extern TList<die> baddies;
extern TList<let> bullets;

// The record last made or visited; pointers into the lists above, no meaning between routines.
extern icle* part;
extern pon* wea;
extern iture* furn;
extern die* bad;
extern let* bul;
extern iture* furnPutBack;  // the chest whose card is on offer

// Cell tables: cell (x, y) is entry y * 512 + x.
inline constexpr int MapSide = 512;
inline constexpr int MapCells = MapSide * MapSide;
extern int map[MapCells];    // -1 void, 0 wall, 4/7/10 floor brightness (1/2 while generating)
extern int tile[MapCells];   // 0 free floor, 1 blocked (2 a monster's start while populating)
extern int trace[MapCells];  // fill marks, then brightness levels
extern int BadGroup[256];    // monster colour of each 32 × 32 block, by * 16 + bx

inline int CellIndex(int x, int y) { return y * MapSide + x; }
inline bool OnMap(int x, int y) { return x >= 0 && x < MapSide && y >= 0 && y < MapSide; }

extern int HasWeapon[20];
extern int Card[20];  // 1-5 carried cards, 6 the open pop-up

extern int px, py;        // the player's cell
extern int lr, lg, lb;    // level colour
extern int many;          // floor cells counted by the last region scan
extern int ThisBig;       // cells entered by the last flood fill
extern int manydungeons;  // dungeons built since start-up
extern int dungeonmap;    // image of the dungeon picture, the minimap
extern float zoom;                    // world draw scale of the play screen

// Empties the lists a run fills (not the particles, which fade out across runs) and forgets the
// current records that pointed into them.
void EmptyRunLists();
// Empty lists, empty cell tables and the start values of the globals above (nothing is freed).
void ResetWorldGlobals();

// Filling a laid-out dungeon: monster colours by block, monsters by distance from the start,
// chests and large furniture, the exit far from the start, the dungeon picture and the first
// two weapons.
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "engine/debug_log.h"
#include "game/cards.h"
#include "game/dungeon.h"
#include "game/world.h"
#include "platform/draw.h"
#include "platform/pixmap.h"
#include "platform/random.h"

namespace {

float DistanceFromStart(int x, int y) {
    const int dx = x - px, dy = y - py;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

void AddPiece(int x, int y, int kind, int hasgot = 0) {
    furniture.push_back({x, y, kind, hasgot});
    furn = &furniture.back();
    tile[CellIndex(x, y)] = 1;
}

// Three cells in a row (tall = false) or a column, kinds first, first + 1, first + 2.
void AddThree(int x, int y, int first, bool tall) {
    for (int k = 0; k < 3; ++k) AddPiece(tall ? x : x + k, tall ? y + k : y, first + k);
}

// Six cells: wide 3 × 2 row by row, tall 2 × 3 the left column then the right one.
void AddSix(int x, int y, int first, bool tall) {
    if (!tall) {
        for (int k = 0; k < 6; ++k) AddPiece(x + k % 3, y + k / 3, first + k);
        return;
    }
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 3; ++row) AddPiece(x + col, y + row, first + 2 * row + col);
}

// A six-cell piece in the orientation drawn, when there is room for it.
void TrySix(int x, int y, int orientation, int wideFirst, int tallFirst) {
    if (orientation == 0 && IsGap(3, 2, x, y) == 1)
        AddSix(x, y, wideFirst, false);
    else if (orientation == 1 && IsGap(2, 3, x, y) == 1)
        AddSix(x, y, tallFirst, true);
}

// The first wall found above, left, below, right names the chest's kind; -1 without a wall.
int ChestKind(int x, int y) {
    if (map[CellIndex(x, y - 1)] == 0) return 2;
    if (map[CellIndex(x - 1, y)] == 0) return 1;
    if (map[CellIndex(x, y + 1)] == 0) return 0;
    if (map[CellIndex(x + 1, y)] == 0) return 3;
    return -1;
}

}  // namespace

void ColourGroups() {
    for (int bx = 0; bx < 16; ++bx)
        for (int by = 0; by < 16; ++by) BadGroup[by * 16 + bx] = plat::Rand(1, 4);
}

void PlaceMonsters() {
    baddies.clear();
    bad = nullptr;
    for (int x = 0; x < MapSide; ++x) {
        for (int y = 0; y < MapSide; ++y) {
            const int v = map[CellIndex(x, y)];
            if (v <= 1) continue;
            bool chosen = plat::Rand(0, 360) == 1;
            if (!chosen && v > 5) chosen = plat::Rand(0, 260) == 1;
            if (!chosen) continue;
            const float dist = DistanceFromStart(x, y);
            if (dist <= 30) continue;
            die m;
            m.x = x;
            m.y = y;
            m.stp = plat::Rand(2, 4) * 2;
            int r = plat::Rand(1, 4);
            if (dist > 200) r = plat::Rand(2, 4);
            if (dist < 130) r = plat::Rand(1, 3);
            if (dist < 75) r = plat::Rand(1, 2);
            m.hp = 4 * r;
            m.spd = 5 - r + plat::Rand(std::min(r / 2, 1), std::max(r / 2, 1));
            int colour = BadGroup[(y / 32) * 16 + x / 32];
            if (plat::Rand(1, 25) == 1) colour = plat::Rand(1, 4);
            if (dist < 90) colour = plat::Rand(1, 2);
            m.n = (colour - 1) * 80 + plat::Rand(0, 79);
            baddies.push_back(m);
            bad = &baddies.back();
            // Keeps furniture off the monster's cell and its surroundings until the picture pass.
            tile[CellIndex(x, y)] = 2;
        }
    }
}

void PlaceFurniture() {
    furniture.clear();
    bullets.clear();
    furn = nullptr;
    bul = nullptr;
    furnPutBack = nullptr;
    for (int x = 1; x <= MapSide - 2; ++x) {
        if (x % 50 == 1) DrawBuildProgress((x / 50 + 10) * 5);
        for (int y = 1; y <= MapSide - 2; ++y) {
            const int i = CellIndex(x, y);
            const int v = map[i];
            const int l = plat::Rand(1, 250);
            if (((v > 1 && l < 5) || (v > 5 && l < 10)) && tile[i] == 0) {
                if (plat::Rand(-3, 1) < 1) {
                    const int kind = ChestKind(x, y);
                    if (kind >= 0) AddPiece(x, y, kind, GiveCard(static_cast<int>(DistanceFromStart(x, y))));
                }
            }
            if (((v > 1 && l < 3) || (v > 5 && l < 8)) && tile[i] == 0) {
                const int t = plat::Rand(-3, 5);
                const int o = plat::Rand(0, 1);
                switch (t) {
                    case 1:
                        if (IsGap(3, 1, x, y) == 1 && o == 0)
                            AddThree(x, y, 4 + 6 * plat::Rand(0, 1), false);
                        else if (IsGap(1, 3, x, y) == 1 && o == 1)
                            AddThree(x, y, 7 + 6 * plat::Rand(0, 1), true);
                        break;
                    case 2:
                    case 3: TrySix(x, y, o, 17, 23); break;
                    case 4: TrySix(x, y, o, 29, 35); break;
                    case 5: TrySix(x, y, o, 53, 59); break;
                    default: break;
                }
            }
        }
    }
}

std::vector<unsigned char> ReachableFromStart(bool throughChests) {
    std::vector<unsigned char> reached(MapCells, 0);
    std::vector<unsigned char> chest;
    if (throughChests) {
        chest.assign(MapCells, 0);
        for (const iture& f : furniture)
            if (f.n >= 0 && f.n <= 3 && OnMap(f.x, f.y)) chest[CellIndex(f.x, f.y)] = 1;
    }
    if (!OnMap(px, py)) return reached;
    std::vector<int> open;
    open.reserve(MapCells / 4);
    reached[CellIndex(px, py)] = 1;
    open.push_back(CellIndex(px, py));
    while (!open.empty()) {
        const int i = open.back();
        open.pop_back();
        const int x = i % MapSide, y = i / MapSide;
        const int nx[4] = {x, x - 1, x, x + 1};
        const int ny[4] = {y - 1, y, y + 1, y};
        for (int k = 0; k < 4; ++k) {
            if (!OnMap(nx[k], ny[k])) continue;
            const int n = CellIndex(nx[k], ny[k]);
            if (reached[n] || (tile[n] == 1 && !(throughChests && chest[n]))) continue;
            reached[n] = 1;
            open.push_back(n);
        }
    }
    return reached;
}

bool PlaceExit() {
    // Only cells the player can walk to from the start: bright floor alone is no guarantee, since
    // bright floor beside the main region may be cut off from it, and chests can close a corridor.
    // Failing such a cell, one reachable by taking chests' cards, and failing that any room at all.
    std::vector<unsigned char> reached = ReachableFromStart(false);
    int tier = 0;
    auto candidate = [&](int x, int y) {
        const int i = CellIndex(x, y);
        return map[i] == 10 && (tier == 2 || reached[i]) && IsGap(3, 2, x, y) == 1;
    };
    auto anyCandidate = [&] {
        for (int x = 1; x <= MapSide - 2; ++x)
            for (int y = 1; y <= MapSide - 2; ++y)
                if (candidate(x, y)) return true;
        return false;
    };
    while (!anyCandidate()) {
        if (tier == 2) {
            Debug("\tNo room for the exit in this dungeon");
            return false;
        }
        if (++tier == 1) reached = ReachableFromStart(true);
    }
    if (tier == 1) Debug("\tThe exit is reachable only through chests");
    if (tier == 2) Debug("\tThe exit is out of the player's reach");
    int x = 0, y = 0;
    for (int seen = 0;;) {
        x = plat::Rand(1, MapSide - 2);
        y = plat::Rand(1, MapSide - 2);
        if (!candidate(x, y)) continue;
        const int d = (x - px) * (x - px) + (y - py) * (y - py);
        const bool accept = (seen > 0 && d >= 65537) || (seen > 500 && d >= 58983) ||
                            (seen > 1000 && d >= 52429) || (seen > 1500 && d >= 32769) ||
                            (seen > 2500 && d >= 13108) || seen > 4000;
        ++seen;
        if (accept) break;
    }
    AddSix(x, y, 41, false);
    return true;
}

plat::Pixmap DungeonPicture() {
    plat::Pixmap picture(MapSide, MapSide);
    std::vector<uint8_t>& rgba = picture.Bytes();
    // Row by row, the picture's own order; no cell depends on another.
    for (int y = 0; y < MapSide; ++y) {
        for (int x = 0; x < MapSide; ++x) {
            const int i = CellIndex(x, y);
            if (tile[i] == 2) tile[i] = 0;
            uint8_t* px4 = &rgba[static_cast<size_t>(i) * 4];
            if (map[i] == -1) {
                px4[0] = px4[1] = px4[2] = px4[3] = 0;  // transparent black
            } else {
                const auto grey = static_cast<uint8_t>(std::min(map[i] * 32, 255));
                px4[0] = px4[1] = px4[2] = grey;
                px4[3] = 255;
            }
        }
    }
    return picture;
}

void SaveDungeonPicture() {
    const plat::Pixmap picture = DungeonPicture();
    ++manydungeons;
    if (dungeonmap != 0) plat::FreeImage(dungeonmap);
    dungeonmap = 0;
    // Reading back after a failed save would show the previous dungeon's picture.
    if (!plat::SavePixmapIndexedPNG(picture, DungeonPictureFile, 9)) {
        Debug("\tCould not save the dungeon picture " + DungeonPictureFile);
        return;
    }
    dungeonmap = plat::LoadImage(DungeonPictureFile, plat::kMasked | plat::kFiltered);
}

void GiveStartingWeapons() {
    weapons.clear();
    for (int slot = 1; slot <= 2; ++slot) {
        pon w;
        w.pos = slot;
        w.element = slot;  // Flame, then Land
        w.style = 1;
        w.speed = 1;
        w.damage = 2;
        w.reload = 15;
        weapons.push_back(w);
        wea = &weapons.back();
    }
}

void PopulateDungeon() {
    ColourGroups();
    PlaceMonsters();
    PlaceFurniture();
    PlaceExit();
    SaveDungeonPicture();
    GiveStartingWeapons();
}

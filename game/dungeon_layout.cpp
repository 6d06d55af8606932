// Layout of one try: rooms carved around an anchor in every block of a g × g grid, then one
// straight corridor per block joining two floor cells.
#include <algorithm>

#include "engine/debug_log.h"
#include "game/dungeon.h"
#include "game/images.h"
#include "game/world.h"
#include "platform/draw.h"
#include "platform/random.h"

void CarveRooms(int g, int roomLimit) {
    const int s = MapSide / g;
    const int largestHalf = static_cast<int>(static_cast<float>(s) * 0.4f);
    for (int bx = 0; bx < g; ++bx) {
        for (int by = 0; by < g; ++by) {
            const int rooms = plat::Rand(1, 3);
            const int cx = plat::Rand(1, s - 2);
            const int cy = plat::Rand(1, s - 2);
            for (int k = 0; k < rooms; ++k) {
                const int hw = plat::Rand(2, largestHalf);
                const int hh = plat::Rand(2, largestHalf);
                const int jx = plat::Rand(-2, 2);
                const int jy = plat::Rand(-2, 2);
                const int rx = std::max(1, cx + jx - hw);
                const int ry = std::max(1, cy + jy - hh);
                if (plat::Rand(1, roomLimit) >= 5) continue;
                // The outer two cells on every side never become floor through a room.
                const int x0 = std::max(2, bx * s + rx - hw), x1 = std::min(509, bx * s + rx + hw);
                const int y0 = std::max(2, by * s + ry - hh), y1 = std::min(509, by * s + ry + hh);
                for (int x = x0; x <= x1; ++x)
                    for (int y = y0; y <= y1; ++y) map[CellIndex(x, y)] = 1;
            }
        }
    }
}

namespace {

struct Direction {
    int dx, dy;      // along the corridor
    int acx, acy;    // one step across it
};
// 1 up, 2 right, 3 down, 4 left; up and down corridors widen to the right, the others downward.
constexpr Direction Directions[5] = {{0, 0, 0, 0}, {0, -1, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 0}, {-1, 0, 0, 1}};

bool DirectionAllowed(int dir, int bx, int by, int g) {
    switch (dir) {
        case 1: return by != 0;
        case 2: return bx != g - 1;
        case 3: return by != g - 1;
        default: return bx != 0;
    }
}

bool IsFloor(int x, int y) { return map[CellIndex(x, y)] == 1; }

// One attempt from a block: true when it dug.
bool TryCorridor(int bx, int by, int g, int s, int shortest, int longest) {
    int dir = plat::Rand(1, 4);
    while (!DirectionAllowed(dir, bx, by, g)) dir = plat::Rand(1, 4);
    const int sx = bx * s + plat::Rand(0, s - 1);
    const int sy = by * s + plat::Rand(0, s - 1);
    int width = plat::Rand(1, 4);
    if (width == 2) width = 1;
    if (width == 4) width = 3;
    if (!IsFloor(sx, sy)) return false;  // no length can dig
    const Direction d = Directions[dir];
    for (int len = shortest; len <= longest; ++len) {
        const int ex = sx + len * d.dx, ey = sy + len * d.dy;
        if (!OnMap(ex, ey) || !IsFloor(ex, ey)) continue;
        for (int m = 0; m <= len; ++m) {
            for (int w = 0; w <= width; ++w) {
                const int cx = sx + m * d.dx + w * d.acx, cy = sy + m * d.dy + w * d.acy;
                if (OnMap(cx, cy)) map[CellIndex(cx, cy)] = 1;
            }
        }
        return true;
    }
    return false;
}

}  // namespace

void DigCorridors(int g) {
    const int s = MapSide / g;
    const int shortest = static_cast<int>(static_cast<float>(s) * 0.8f);
    const int longest = static_cast<int>(static_cast<float>(s) * 2.5f);
    for (int bx = 0; bx < g; ++bx) {
        for (int by = 0; by < g; ++by) {
            const int corridors = plat::Rand(1, 1);
            for (int c = 0; c < corridors; ++c) {
                for (int attempt = 0; attempt < 64; ++attempt)
                    if (TryCorridor(bx, by, g, s, shortest, longest)) break;
            }
        }
    }
}

void LayoutTry(int64_t seed) {
    // The hue comes before the seeding: the level colour follows the generator's earlier use.
    ColorHSL(plat::Rand(0, 255), 70, 160);
    plat::GetColor(lr, lg, lb);
    std::fill(std::begin(map), std::end(map), 0);
    plat::SeedRnd(seed);
    const int g = plat::Rand(8, 18);
    int roomLimit = plat::Rand(3, 6);
    if (g < 12) roomLimit = 3;
    CarveRooms(g, roomLimit);
    DigCorridors(g);
}

int64_t LayoutDungeon(int64_t seed) {
    for (int tries = 1;; ++tries) {
        ++seed;
        LayoutTry(seed);
        if (FindBigMap() != GiveUpCount) return seed;
        if (tries >= LayoutTryLimit) {
            Debug("\tDungeon layout not accepted after " + std::to_string(tries) + " tries; keeping the last");
            return seed;
        }
    }
}

// After the layout: the start cell, the brightness of every floor cell, void cells and the
// collision grid, and the camera on the start.
#include <algorithm>
#include <vector>

#include "engine/debug_log.h"
#include "engine/display.h"
#include "game/dungeon.h"
#include "game/world.h"
#include "platform/random.h"

bool ChooseStart() {
    // The draws below end only on a main-region cell, so there has to be one.
    if (std::none_of(std::begin(map), std::end(map), [](int v) { return v == 2; })) {
        Debug("\tDungeon has no main region; start on the centre cell");
        px = MapSide / 2;
        py = MapSide / 2;
        return false;
    }
    for (;;) {
        const int x = plat::Rand(0, MapSide - 1);
        const int y = plat::Rand(0, MapSide - 1);
        const int i = CellIndex(x, y);
        if (map[i] > 0 && trace[i] > 0) {
            px = x;
            py = y;
            return true;
        }
    }
}

namespace {

constexpr int Reach = 30;  // half the side of the counted square
constexpr int Side = MapSide + 1;

// Main-region cells in columns < x and rows < y, for every 0 <= x, y <= 512.
std::vector<int>& RegionSums() {
    static std::vector<int> sums(static_cast<size_t>(Side) * Side);
    return sums;
}

void BuildRegionSums() {
    std::vector<int>& s = RegionSums();
    for (int y = 0; y <= MapSide; ++y) s[static_cast<size_t>(y) * Side] = 0;
    for (int x = 0; x <= MapSide; ++x) s[static_cast<size_t>(x)] = 0;
    for (int y = 1; y <= MapSide; ++y) {
        int row = 0;
        for (int x = 1; x <= MapSide; ++x) {
            row += map[CellIndex(x - 1, y - 1)] == 2 ? 1 : 0;
            s[static_cast<size_t>(y) * Side + x] = s[static_cast<size_t>(y - 1) * Side + x] + row;
        }
    }
}

int SumBelow(int x, int y) { return RegionSums()[static_cast<size_t>(y) * Side + x]; }

int CountFromSums(int x, int y) {
    const int x0 = std::max(0, x - Reach), x1 = std::min(MapSide, x + Reach + 1);
    const int y0 = std::max(0, y - Reach), y1 = std::min(MapSide, y + Reach + 1);
    return SumBelow(x1, y1) - SumBelow(x0, y1) - SumBelow(x1, y0) + SumBelow(x0, y0);
}

}  // namespace

int CountMainRegion(int x, int y) {
    int count = 0;
    for (int cx = std::max(0, x - Reach); cx <= std::min(MapSide - 1, x + Reach); ++cx)
        for (int cy = std::max(0, y - Reach); cy <= std::min(MapSide - 1, y + Reach); ++cy)
            count += map[CellIndex(cx, cy)] == 2 ? 1 : 0;
    return count;
}

void BrightnessPass() {
    // The pass reads only map, which it does not change, so one table of sums serves every cell.
    BuildRegionSums();
    for (int x = 0; x < MapSide; ++x) {
        if (x % 50 == 1) DrawBuildProgress((x / 50) * 5);
        for (int y = 0; y < MapSide; ++y) {
            const int i = CellIndex(x, y);
            int level = 0;
            if (map[i] == 2) {
                level = 10;
            } else if (map[i] == 1) {
                const int count = CountFromSums(x, y);
                level = count >= 900 ? 10 : count > 0 ? 7 : 4;
            }
            trace[i] = level;
        }
    }
}

void CopyTraceToMap() { std::copy(std::begin(trace), std::end(trace), std::begin(map)); }

void VoidAndCollisionPass() {
    for (int x = 0; x < MapSide; ++x) {
        for (int y = 0; y < MapSide; ++y) {
            const int i = CellIndex(x, y);
            if (map[i] != 0) continue;
            bool nearFloor = false;
            for (int nx = std::max(0, x - 1); nx <= std::min(MapSide - 1, x + 1) && !nearFloor; ++nx)
                for (int ny = std::max(0, y - 1); ny <= std::min(MapSide - 1, y + 1); ++ny)
                    if (map[CellIndex(nx, ny)] > 0) {
                        nearFloor = true;
                        break;
                    }
            if (!nearFloor) map[i] = -1;
        }
    }
    for (int i = 0; i < MapCells; ++i) tile[i] = map[i] > 0 ? 0 : 1;
}

void PlaceCamera() {
    aimx = static_cast<float>(px * 64) * zoom + 32 - static_cast<float>(VScrw / 2);
    aimy = static_cast<float>(py * 64) * zoom + 32 - static_cast<float>(VScrh / 2);
    scrx = aimx;
    scry = aimy;
}

// The region search: a depth-first fill from a random floor cell, repeated until one fill enters
// more than a quarter of the floor. The fill keeps its own stack, since its depth can reach a
// quarter of a full map.
#include <vector>

#include "engine/debug_log.h"
#include "game/dungeon.h"
#include "game/world.h"
#include "platform/random.h"

namespace {

// Neighbour steps: 0 up, 1 left, 2 down, 3 right.
constexpr int StepX[4] = {0, -1, 0, 1};
constexpr int StepY[4] = {-1, 0, 1, 0};
// The four visiting orders, by the draw 1-4.
constexpr int Orders[5][4] = {{0, 0, 0, 0}, {0, 1, 2, 3}, {1, 2, 0, 3}, {2, 3, 0, 1}, {3, 0, 1, 2}};

struct OpenCell {
    int x, y;
    int order;  // the drawn visiting order
    int next;   // neighbours looked at so far
};

bool CanEnter(int x, int y, int step) {
    switch (step) {
        case 0: if (y <= 0) return false; break;
        case 1: if (x <= 0) return false; break;
        case 2: if (y >= MapSide - 1) return false; break;
        default: if (x >= MapSide - 1) return false; break;
    }
    const int i = CellIndex(x + StepX[step], y + StepY[step]);
    return map[i] == 1 && trace[i] == 0;
}

}  // namespace

int TraceFill(int x, int y, std::vector<int>* entered) {
    const int limit = many / 4;
    std::vector<OpenCell> stack;
    stack.reserve(static_cast<size_t>(limit > 0 ? limit : 1));
    int draws = 0;
    // Entering marks and counts a cell; only cells entered within the limit are expanded.
    auto enter = [&](int cx, int cy) {
        ++ThisBig;
        trace[CellIndex(cx, cy)] = 1;
        if (entered) entered->push_back(CellIndex(cx, cy));
        if (ThisBig <= limit) {
            ++draws;
            stack.push_back({cx, cy, plat::Rand(1, 4), 0});
        }
    };
    enter(x, y);
    while (!stack.empty()) {
        OpenCell& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        const int step = Orders[top.order][top.next++];
        const int cx = top.x, cy = top.y;
        if (CanEnter(cx, cy, step)) enter(cx + StepX[step], cy + StepY[step]);  // may move `top`
    }
    return draws;
}

void Tracer(int x, int y) { TraceFill(x, y); }

int FindBigMap() {
    for (int attempt = 1;; ++attempt) {
        ThisBig = 0;
        int sx = -1, sy = -1;
        do {
            many = 0;
            for (int x = 0; x < MapSide; ++x) {
                for (int y = 0; y < MapSide; ++y) {
                    const int i = CellIndex(x, y);
                    trace[i] = 0;
                    if (map[i] > 0) {
                        map[i] = 1;
                        ++many;
                        if (plat::Rand(0, 512) == 1) sx = x, sy = y;
                    }
                }
            }
            if (many == 0) {
                // No floor: no scan can ever find a start, so the layout is given up.
                Debug("\tDungeon layout has no floor");
                ThisBig = GiveUpCount;
                return ThisBig;
            }
        } while (sx < 0);
        Tracer(sx, sy);
        if (attempt == 25) ThisBig = GiveUpCount;
        if (ThisBig > many / 4) break;
    }
    for (int i = 0; i < MapCells; ++i)
        if (map[i] > 0 && trace[i] > 0) map[i] = 2;
    return ThisBig;
}

// The region search: the explicit-stack fill against a plain recursive depth-first fill, the
// acceptance rule of FindBigMap, and the free-space test IsGap.
#include <vector>

#include "dungeon_fixture.h"
#include "platform/random.h"

namespace {

using dungeontest::DungeonTest;
using dungeontest::Floor;

// The depth-first rule written the obvious way, as the reference the stack version must match.
struct RecursiveFill {
    std::vector<int> entered;
    int draws = 0;

    void Enter(int x, int y) {
        ++ThisBig;
        trace[CellIndex(x, y)] = 1;
        entered.push_back(CellIndex(x, y));
        if (ThisBig > many / 4) return;
        ++draws;
        static const int dx[4] = {0, -1, 0, 1}, dy[4] = {-1, 0, 1, 0};  // up, left, down, right
        static const int orders[5][4] = {{}, {0, 1, 2, 3}, {1, 2, 0, 3}, {2, 3, 0, 1}, {3, 0, 1, 2}};
        const int order = plat::Rand(1, 4);
        for (int k = 0; k < 4; ++k) {
            const int s = orders[order][k];
            const int nx = x + dx[s], ny = y + dy[s];
            if (!OnMap(nx, ny)) continue;
            const int i = CellIndex(nx, ny);
            if (map[i] == 1 && trace[i] == 0) Enter(nx, ny);
        }
    }
};

int CountFloor() {
    int n = 0;
    for (int v : map) n += v > 0 ? 1 : 0;
    return n;
}

struct FillResult {
    std::vector<int> entered;
    int draws;
    int thisBig;
    std::vector<int> trace;
    int nextDraws[4];
};

FillResult RunStack(int seed, int x, int y) {
    std::fill(std::begin(trace), std::end(trace), 0);
    ThisBig = 0;
    plat::SeedRnd(seed);
    FillResult r;
    r.draws = TraceFill(x, y, &r.entered);
    r.thisBig = ThisBig;
    r.trace.assign(std::begin(trace), std::end(trace));
    for (int& v : r.nextDraws) v = plat::Rand(0, 1 << 30);
    return r;
}

FillResult RunRecursive(int seed, int x, int y) {
    std::fill(std::begin(trace), std::end(trace), 0);
    ThisBig = 0;
    plat::SeedRnd(seed);
    RecursiveFill fill;
    fill.Enter(x, y);
    FillResult r;
    r.entered = fill.entered;
    r.draws = fill.draws;
    r.thisBig = ThisBig;
    r.trace.assign(std::begin(trace), std::end(trace));
    for (int& v : r.nextDraws) v = plat::Rand(0, 1 << 30);
    return r;
}

class DungeonFillTest : public DungeonTest {};

// Fixtures: a plain room, a room touching the map's edges, a maze-like scatter, and each with the
// limit low enough that cells are entered past it.
TEST_F(DungeonFillTest, StackFillMatchesRecursiveFillCellForCellAndDrawForDraw) {
    struct Fixture {
        const char* name;
        void (*build)();
        int startX, startY;
        int manyOverride;  // 0: the floor count
    };
    const Fixture fixtures[] = {
        {"room", [] { Floor(10, 10, 40, 30); }, 20, 20, 0},
        {"edges", [] { Floor(0, 0, 20, 20); Floor(491, 491, 511, 511); Floor(21, 5, 511, 6); Floor(505, 7, 506, 490); },
         0, 0, 0},
        {"bottom edge", [] { Floor(200, 495, 230, 511); }, 215, 509, 0},
        {"right edge", [] { Floor(495, 200, 511, 230); }, 509, 215, 0},
        {"scatter",
         [] {
             plat::SeedRnd(99);
             for (int x = 100; x < 160; ++x)
                 for (int y = 100; y < 160; ++y)
                     if (plat::Rand(0, 9) < 6) map[CellIndex(x, y)] = 1;
             map[CellIndex(130, 130)] = 1;
         },
         130, 130, 0},
        {"room past the limit", [] { Floor(10, 10, 40, 30); }, 25, 15, 400},
        {"scatter past the limit",
         [] {
             plat::SeedRnd(7);
             for (int x = 200; x < 240; ++x)
                 for (int y = 300; y < 340; ++y)
                     if (plat::Rand(0, 9) < 7) map[CellIndex(x, y)] = 1;
             map[CellIndex(220, 320)] = 1;
         },
         220, 320, 300},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        std::fill(std::begin(map), std::end(map), 0);
        f.build();
        for (int seed : {1, 2, 3, 12345}) {
            many = f.manyOverride ? f.manyOverride : CountFloor();
            const FillResult stack = RunStack(seed, f.startX, f.startY);
            const FillResult ref = RunRecursive(seed, f.startX, f.startY);
            EXPECT_EQ(stack.entered, ref.entered) << "seed " << seed;
            EXPECT_EQ(stack.draws, ref.draws) << "seed " << seed;
            EXPECT_EQ(stack.thisBig, ref.thisBig) << "seed " << seed;
            EXPECT_TRUE(stack.trace == ref.trace) << "seed " << seed;
            EXPECT_TRUE(std::equal(std::begin(stack.nextDraws), std::end(stack.nextDraws), ref.nextDraws))
                << "generator left in another state, seed " << seed;
            if (f.manyOverride) {
                // Past the limit cells are still entered and counted, just not expanded.
                EXPECT_GT(stack.thisBig, many / 4 + 1);
                EXPECT_EQ(stack.draws, many / 4);
            }
        }
    }
}

TEST_F(DungeonFillTest, FillOfAWholeFloorMapNeedsNoCallStack) {
    Floor(0, 0, 511, 511);
    many = MapCells;
    ThisBig = 0;
    plat::SeedRnd(5);
    const int draws = TraceFill(256, 256);
    EXPECT_EQ(draws, MapCells / 4);
    EXPECT_GT(ThisBig, MapCells / 4);
}

TEST_F(DungeonFillTest, FindBigMapAcceptsOnlyAFillOfMoreThanAQuarter) {
    // Four islands of 100 cells: a fill enters exactly many / 4, which is not more than it.
    for (int k = 0; k < 4; ++k) Floor(10 + 30 * k, 10, 19 + 30 * k, 19);
    plat::SeedRnd(3);
    EXPECT_EQ(FindBigMap(), GiveUpCount);
    EXPECT_EQ(many, 400);
    // The last fill is still marked: exactly one island holds 2 and trace 1 on the same cells.
    int marked = 0;
    for (int i = 0; i < MapCells; ++i) {
        EXPECT_EQ(map[i] == 2, trace[i] == 1) << i;
        marked += map[i] == 2;
    }
    EXPECT_EQ(marked, 100);
    marked = 0;

    // One more cell on the first island lets a fill that starts there through.
    std::fill(std::begin(map), std::end(map), 0);
    for (int k = 0; k < 4; ++k) Floor(10 + 30 * k, 10, 19 + 30 * k, 19);
    map[CellIndex(20, 10)] = 1;
    plat::SeedRnd(3);
    EXPECT_EQ(FindBigMap(), 101);
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y) {
            if (map[CellIndex(x, y)] != 2) continue;
            ++marked;
            EXPECT_TRUE((x >= 10 && x <= 19 && y >= 10 && y <= 19) || (x == 20 && y == 10)) << x << "," << y;
        }
    EXPECT_EQ(marked, 101);
}

TEST_F(DungeonFillTest, TheFillStartsFromTheLastFloorCellOfTheScanToDrawOne) {
    // Two islands of half the floor each: the first fill is accepted, and it marks only the island
    // that holds the last cell, in column order, whose draw from 0-512 came out 1.
    Floor(10, 10, 29, 29);
    Floor(300, 300, 319, 319);
    for (int seed = 1; seed <= 6; ++seed) {
        plat::SeedRnd(seed);
        int sx = -1;
        while (sx < 0)
            for (int x = 0; x < 512; ++x)
                for (int y = 0; y < 512; ++y)
                    if (map[CellIndex(x, y)] > 0 && plat::Rand(0, 512) == 1) sx = x;
        plat::SeedRnd(seed);
        EXPECT_GT(FindBigMap(), 100) << "seed " << seed;
        int first = 0, second = 0;
        for (int i = 0; i < MapCells; ++i)
            if (map[i] == 2) (i % 512 < 100 ? first : second) += 1;
        EXPECT_GT(sx < 100 ? first : second, 0) << "seed " << seed;
        EXPECT_EQ(sx < 100 ? second : first, 0) << "seed " << seed;
    }
}

TEST_F(DungeonFillTest, AFillThatOnlyTheTwentyFifthTryWouldAcceptIsDiscarded) {
    // One island of more than a quarter of the floor, early in the scan so that it is seldom the
    // start, and smaller islands after it. With this seed the first 24 fills start on the small
    // islands and the 25th on the large one.
    Floor(10, 10, 39, 29);  // 600 cells
    for (int k = 0; k < 11; ++k) Floor(100 + 20 * k, 10, 109 + 20 * k, 24);  // 150 cells each
    plat::SeedRnd(29);
    EXPECT_EQ(FindBigMap(), GiveUpCount);
    EXPECT_EQ(many, 2250);
    EXPECT_EQ(map[CellIndex(20, 20)], 2) << "the last fill was not the large island's";
}

TEST_F(DungeonFillTest, LayoutWithoutFloorIsGivenUpInsteadOfScanningForever) {
    plat::SeedRnd(1);
    EXPECT_EQ(FindBigMap(), GiveUpCount);
    EXPECT_EQ(many, 0);
    EXPECT_FALSE(ChooseStart());
    EXPECT_EQ(px, 256);
    EXPECT_EQ(py, 256);
}

TEST_F(DungeonFillTest, IsGapNeedsTheWholeBlockOnTheMapAndItsInnerCellsFree) {
    struct Case {
        int w, h, x, y;
        int blockX, blockY, blockValue;  // one tile to set first (-1: none)
        int want;
    };
    const Case cases[] = {
        {3, 2, 100, 100, -1, -1, 0, 1},
        {3, 2, 1, 1, -1, -1, 0, 1},          // block from column and row 0
        {3, 2, 0, 5, -1, -1, 0, 0},          // block would start at column -1
        {3, 2, 507, 100, -1, -1, 0, 1},      // block ends at column 511
        {3, 2, 508, 100, -1, -1, 0, 0},      // block would end at column 512
        {2, 3, 100, 508, -1, -1, 0, 0},      // rows 507..512
        {2, 3, 100, 507, -1, -1, 0, 1},
        {3, 2, 100, 100, 99, 99, 1, 0},      // top-left corner of the block
        {3, 2, 100, 100, 104, 103, 1, 0},    // bottom-right corner: two beyond the piece
        {3, 2, 100, 100, 105, 103, 1, 1},    // just outside
        {3, 2, 100, 100, 98, 100, 1, 1},     // two to the left is outside
        {3, 2, 100, 100, 101, 101, 2, 0},    // a monster's mark blocks too
        {3, 2, 100, 100, 101, 101, -1, 1},   // below zero counts as free
        {3, 2, 1, 1, 0, 0, 1, 1},            // the map's outer border is not tested
        {3, 2, 1, 1, 4, 0, 1, 1},
        {3, 2, 1, 1, 0, 2, 1, 1},            // column 0 beside the block's inner rows
        {3, 2, 507, 100, 511, 101, 1, 1},    // column 511
        {2, 3, 100, 507, 101, 511, 1, 1},    // row 511
        {3, 2, 507, 507, 511, 511, 1, 1},
        {3, 2, 507, 507, 510, 510, 1, 0},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(tile), std::end(tile), 0);
        if (c.blockX >= 0) tile[CellIndex(c.blockX, c.blockY)] = c.blockValue;
        EXPECT_EQ(IsGap(c.w, c.h, c.x, c.y), c.want)
            << c.w << "x" << c.h << " at " << c.x << "," << c.y << " with " << c.blockX << "," << c.blockY;
    }
}

}  // namespace

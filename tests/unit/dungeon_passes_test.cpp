// The passes after the layout, on small fixtures: rooms stay off the border, brightness by the
// main region in reach, void and collision, the start cell and the camera.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "dungeon_fixture.h"
#include "platform/random.h"

namespace {

using dungeontest::DungeonTest;
using dungeontest::Floor;

class DungeonPassesTest : public DungeonTest {};

TEST_F(DungeonPassesTest, RoomsNeverReachTheTwoOutermostRowsAndColumns) {
    for (int g = 8; g <= 18; ++g) {
        for (int seed : {1, 2}) {
            std::fill(std::begin(map), std::end(map), 0);
            plat::SeedRnd(seed * 100 + g);
            CarveRooms(g, 3);
            int floor = 0;
            for (int x = 0; x < 512; ++x)
                for (int y = 0; y < 512; ++y) {
                    if (map[CellIndex(x, y)] == 0) continue;
                    ++floor;
                    ASSERT_TRUE(x >= 2 && x <= 509 && y >= 2 && y <= 509) << "g " << g << " at " << x << "," << y;
                }
            EXPECT_GT(floor, 0) << "g " << g;
        }
    }
}

TEST_F(DungeonPassesTest, CorridorsOnlyJoinFloorAndWidenRightOrDown) {
    // Two rooms in line: every corridor found starts and ends on floor; with no floor there is none.
    plat::SeedRnd(4);
    DigCorridors(8);
    for (int v : map) ASSERT_EQ(v, 0);

    for (int seed = 1; seed <= 5; ++seed) {
        std::fill(std::begin(map), std::end(map), 0);
        plat::SeedRnd(seed);
        CarveRooms(8, 3);
        std::vector<int> before(std::begin(map), std::end(map));
        DigCorridors(8);
        // Floor never appears left of column 2 or above row 2: corridors lie between floor cells
        // and widen only to the right or downward.
        for (int x = 0; x < 512; ++x)
            for (int y = 0; y < 512; ++y)
                if (x < 2 || y < 2) {
                    ASSERT_EQ(map[CellIndex(x, y)], 0) << x << "," << y;
                }
        int added = 0;
        for (int i = 0; i < MapCells; ++i) added += map[i] != before[i];
        EXPECT_GT(added, 0) << "seed " << seed;
    }
}

TEST_F(DungeonPassesTest, BrightnessFollowsTheMainRegionInReach) {
    // A 30 × 30 main region of exactly 900 cells beside plain floor.
    Floor(100, 100, 129, 129, 2);
    Floor(130, 100, 200, 100, 1);  // a row of other floor running away from it
    Floor(300, 300, 310, 310, 1);  // other floor far away
    BrightnessPass();
    EXPECT_EQ(trace[CellIndex(110, 110)], 10);  // main region
    EXPECT_EQ(trace[CellIndex(130, 100)], 10);  // all 900 in reach
    EXPECT_EQ(trace[CellIndex(131, 100)], 7);   // column 100 out of reach: 870
    EXPECT_EQ(trace[CellIndex(159, 100)], 7);   // one column in reach
    EXPECT_EQ(trace[CellIndex(160, 100)], 4);   // none
    EXPECT_EQ(trace[CellIndex(305, 305)], 4);
    EXPECT_EQ(trace[CellIndex(0, 0)], 0);       // wall

    // 899 in reach gives 7.
    map[CellIndex(100, 100)] = 1;
    BrightnessPass();
    EXPECT_EQ(trace[CellIndex(130, 100)], 7);
    EXPECT_EQ(trace[CellIndex(100, 100)], 7);  // no longer main region itself; 899 in its square
}

TEST_F(DungeonPassesTest, SummedCountsEqualTheDirectCountEverywhereTheyAreUsed) {
    plat::SeedRnd(11);
    LayoutDungeon(500);
    BrightnessPass();
    std::vector<int> checked;
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y) {
            const int i = CellIndex(x, y);
            if (map[i] != 1) continue;
            // Every floor cell near an edge, and a sample of the rest.
            if (x < 32 || y < 32 || x > 479 || y > 479 || (x * 7 + y * 13) % 97 == 0) {
                const int n = CountMainRegion(x, y);
                const int want = n >= 900 ? 10 : n > 0 ? 7 : 4;
                ASSERT_EQ(trace[i], want) << x << "," << y << " count " << n;
                checked.push_back(i);
            }
        }
    EXPECT_GT(checked.size(), 100u);
}

TEST_F(DungeonPassesTest, VoidOnlyWhereNoFloorTouchesAndCollisionBlocksTheRest) {
    Floor(10, 10, 12, 12, 7);
    map[CellIndex(0, 0)] = 4;  // floor in the corner: its off-map neighbours are ignored
    VoidAndCollisionPass();
    EXPECT_EQ(map[CellIndex(9, 9)], 0);    // diagonal to floor: wall
    EXPECT_EQ(tile[CellIndex(9, 9)], 1);
    EXPECT_EQ(map[CellIndex(13, 11)], 0);  // beside floor: wall
    EXPECT_EQ(map[CellIndex(8, 8)], -1);   // two away: void
    EXPECT_EQ(tile[CellIndex(8, 8)], 1);
    EXPECT_EQ(map[CellIndex(14, 14)], -1);
    EXPECT_EQ(map[CellIndex(11, 11)], 7);
    EXPECT_EQ(tile[CellIndex(11, 11)], 0);
    EXPECT_EQ(map[CellIndex(1, 1)], 0);
    EXPECT_EQ(map[CellIndex(511, 511)], -1);
    EXPECT_EQ(map[CellIndex(0, 0)], 4);
}

TEST_F(DungeonPassesTest, StartIsDrawnUntilAMainRegionCellComesUp) {
    Floor(200, 200, 201, 200, 2);
    trace[CellIndex(200, 200)] = 1;
    trace[CellIndex(201, 200)] = 1;
    map[CellIndex(300, 300)] = 1;  // floor outside the region is never chosen
    plat::SeedRnd(8);
    EXPECT_TRUE(ChooseStart());
    EXPECT_EQ(py, 200);
    EXPECT_TRUE(px == 200 || px == 201);
}

TEST_F(DungeonPassesTest, CameraCentresOnTheStartCell) {
    px = 100;
    py = 50;
    VScrw = 1600;
    VScrh = 900;
    PlaceCamera();
    EXPECT_FLOAT_EQ(aimx, 100 * 64 * 0.75f + 32 - 800);
    EXPECT_FLOAT_EQ(aimy, 50 * 64 * 0.75f + 32 - 450);
    EXPECT_EQ(scrx, aimx);
    EXPECT_EQ(scry, aimy);
}

TEST_F(DungeonPassesTest, LevelColourContinuesTheEarlierSequenceWhileTheMapFollowsTheSeed) {
    plat::SeedRnd(1);
    LayoutTry(77);
    const std::vector<int> first(std::begin(map), std::end(map));
    const int r1 = lr, g1 = lg, b1 = lb;
    plat::SeedRnd(2);
    LayoutTry(77);
    EXPECT_TRUE(first == std::vector<int>(std::begin(map), std::end(map)));
    EXPECT_TRUE(r1 != lr || g1 != lg || b1 != lb);
}

}  // namespace

// The run seeds from the millisecond clock cast to int, which may lie at the very top of the int
// range: the tries count on past it instead of overflowing, and the try after INT_MAX lays out what
// its own seed gives.
TEST_F(DungeonPassesTest, LayoutTriesCountOnPastTheIntLimit) {
    plat::SeedRnd(3);
    const int64_t accepted = LayoutDungeon(INT_MAX);
    EXPECT_GT(accepted, int64_t{INT_MAX});
    EXPECT_LE(accepted, int64_t{INT_MAX} + LayoutTryLimit);
    const std::vector<int> laid(std::begin(map), std::end(map));
    LayoutTry(accepted);
    FindBigMap();
    EXPECT_TRUE(std::equal(laid.begin(), laid.end(), std::begin(map)));
}

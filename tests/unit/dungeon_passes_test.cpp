// The passes after the layout, on small fixtures: rooms stay off the border, brightness by the
// main region in reach, void and collision, the start cell and the camera, and monsters and
// furniture placed on fixtures.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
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

TEST_F(DungeonPassesTest, ARoomIsCarvedOnlyWhenItsDrawFromTheRoomLimitIsBelowFive) {
    // The carve draw takes one step whatever its range, so the rooms lie alike for every limit
    // and only which of them get carved differs.
    auto carved = [](int limit) {
        std::fill(std::begin(map), std::end(map), 0);
        plat::SeedRnd(21);
        CarveRooms(12, limit);
        return std::vector<int>(std::begin(map), std::end(map));
    };
    const std::vector<int> all = carved(3);
    EXPECT_TRUE(carved(4) == all);
    for (int limit : {5, 6}) {
        const std::vector<int> some = carved(limit);
        int missing = 0;
        for (int i = 0; i < MapCells; ++i) {
            ASSERT_LE(some[i], all[i]) << "limit " << limit;
            missing += all[i] - some[i];
        }
        EXPECT_GT(missing, 0) << "limit " << limit;
    }
}

TEST_F(DungeonPassesTest, ATryDrawsItsGridThenItsRoomLimitAndSmallGridsCarveEveryRoom) {
    // Seeds whose first draws give these grids; the try must lay out what rooms and corridors
    // give with that grid and the limit that applies to it.
    struct Case {
        int grid;
        bool highLimit;  // a room limit of 5 or 6 was drawn
    };
    const Case cases[] = {{8, true}, {11, true}, {12, true}, {18, true}, {14, false}};
    for (const Case& c : cases) {
        int seed = 1, limit = 0;
        for (;; ++seed) {
            plat::SeedRnd(seed);
            const int g = plat::Rand(8, 18);
            limit = plat::Rand(3, 6);
            if (g == c.grid && (limit >= 5) == c.highLimit) break;
        }
        std::fill(std::begin(map), std::end(map), 0);
        plat::SeedRnd(seed);
        plat::Rand(8, 18);
        plat::Rand(3, 6);
        CarveRooms(c.grid, c.grid < 12 ? 3 : limit);
        DigCorridors(c.grid);
        const std::vector<int> want(std::begin(map), std::end(map));
        LayoutTry(seed);
        EXPECT_TRUE(want == std::vector<int>(std::begin(map), std::end(map))) << "grid " << c.grid << " seed " << seed;
    }
}

TEST_F(DungeonPassesTest, CorridorsJoinFloorFourFifthsToTwoAndAHalfBlockSidesAway) {
    // Two bands of floor side by side, too short for a corridor along them: only a corridor
    // across from one to the other can dig. On the grid of 8 a corridor spans 51 to 160 cells.
    struct Case {
        int secondBand;  // its first column; the first band is columns 96-99
        bool joined;
    };
    const Case cases[] = {
        {140, false},  // 41-47 cells apart: too near
        {147, true},   // 48-54: 51 is among them
        {256, true},   // 157-163: 160 is among them
        {260, false},  // 161-167: too far
    };
    for (const Case& c : cases) {
        bool joined = false;
        for (int seed = 1; seed <= 8; ++seed) {
            std::fill(std::begin(map), std::end(map), 0);
            Floor(96, 200, 99, 240);
            Floor(c.secondBand, 200, c.secondBand + 3, 240);
            plat::SeedRnd(seed);
            DigCorridors(8);
            for (int y = 0; y < 512; ++y) joined = joined || map[CellIndex(c.secondBand - 1, y)] == 1;
        }
        EXPECT_EQ(joined, c.joined) << "second band at " << c.secondBand;
    }
}

TEST_F(DungeonPassesTest, ACorridorIsTwoOrFourCellsWide) {
    // Two bands 47 to 57 rows apart inside one block of the grid of 8, kept off its right and
    // bottom edges: that block's corridor is the only one, and it crosses the gap downward or
    // upward, widening to the right.
    std::set<int> widths;
    for (int seed = 1; seed <= 40; ++seed) {
        std::fill(std::begin(map), std::end(map), 0);
        Floor(140, 130, 170, 135);
        Floor(140, 182, 170, 187);
        plat::SeedRnd(seed);
        DigCorridors(8);
        int width = 0;
        for (int x = 0; x < 512; ++x) width += map[CellIndex(x, 158)];
        if (width > 0) widths.insert(width);
    }
    EXPECT_EQ(widths, (std::set<int>{2, 4}));
}

TEST_F(DungeonPassesTest, ACorridorRunsFullWidthFromItsStartCellOntoItsEndCell) {
    // Two short pieces of column 150, 47 to 57 rows apart: a corridor joins them along that column
    // and widens into column 151, which then holds floor from one piece's rows to the other's.
    int corridors = 0;
    for (int seed = 1; seed <= 400; ++seed) {
        std::fill(std::begin(map), std::end(map), 0);
        Floor(150, 130, 150, 135);
        Floor(150, 182, 150, 187);
        plat::SeedRnd(seed);
        DigCorridors(8);
        int top = 512, bottom = -1;
        for (int y = 0; y < 512; ++y)
            if (map[CellIndex(151, y)] == 1) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (bottom < 0) continue;
        ++corridors;
        EXPECT_LE(top, 135) << "seed " << seed;
        EXPECT_GE(bottom, 182) << "seed " << seed;
    }
    EXPECT_GT(corridors, 0);
}

TEST_F(DungeonPassesTest, BrightnessFollowsTheMainRegionInReach) {
    // A 30 × 30 main region of exactly 900 cells beside plain floor.
    Floor(100, 100, 129, 129, 2);
    Floor(130, 100, 200, 100, 1);  // a row of other floor running away from it
    Floor(300, 300, 310, 310, 1);  // other floor far away
    map[CellIndex(400, 400)] = 2;  // a lone main-region cell in the far corner of two squares
    map[CellIndex(430, 430)] = 1;
    map[CellIndex(431, 430)] = 1;
    BrightnessPass();
    EXPECT_EQ(trace[CellIndex(110, 110)], 10);  // main region
    EXPECT_EQ(trace[CellIndex(130, 100)], 10);  // all 900 in reach
    EXPECT_EQ(trace[CellIndex(131, 100)], 7);   // column 100 out of reach: 870
    EXPECT_EQ(trace[CellIndex(159, 100)], 7);   // one column in reach
    EXPECT_EQ(trace[CellIndex(160, 100)], 4);   // none
    EXPECT_EQ(trace[CellIndex(305, 305)], 4);
    EXPECT_EQ(trace[CellIndex(0, 0)], 0);       // wall
    EXPECT_EQ(trace[CellIndex(430, 430)], 7);   // one is enough
    EXPECT_EQ(trace[CellIndex(431, 430)], 4);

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

TEST_F(DungeonPassesTest, BrightFloorDrawsASecondChanceOfAMonsterAndDimFloorDoesNot) {
    // Wide strips far from the start: one in 361 level-4 cells gets a monster, and level 7 and 10
    // cells a further one in 261 of the rest.
    struct Case {
        int level;
        double chance;
    };
    const Case cases[] = {{4, 1.0 / 361}, {7, 1.0 / 361 + 360.0 / 361 / 261}, {10, 1.0 / 361 + 360.0 / 361 / 261}};
    for (const Case& c : cases) {
        std::fill(std::begin(map), std::end(map), 0);
        Floor(150, 0, 349, 511, c.level);
        px = py = 10;
        size_t monsters = 0;
        for (int seed = 1; seed <= 5; ++seed) {
            plat::SeedRnd(seed);
            PlaceMonsters();
            monsters += baddies.size();
        }
        const double expected = 5 * 200 * 512 * c.chance;
        EXPECT_NEAR(static_cast<double>(monsters), expected, expected * 0.1) << "level " << c.level;
    }
}

TEST_F(DungeonPassesTest, FarMonstersTakeTheColourOfTheirBlockSaveOneInTwentyFiveRedrawn) {
    // Blocks left of the middle red, right of it blue; the strip lies left of the middle and in
    // the lower half, so reading the blocks the other way round would make it blue.
    std::fill(std::begin(map), std::end(map), 0);
    Floor(100, 256, 255, 511, 10);
    for (int bx = 0; bx < 16; ++bx)
        for (int by = 0; by < 16; ++by) BadGroup[by * 16 + bx] = bx < 8 ? 1 : 3;
    px = py = 10;
    plat::SeedRnd(6);
    PlaceMonsters();
    int red = 0, other = 0;
    for (const die& m : baddies) (m.n / 80 + 1 == 1 ? red : other) += 1;
    EXPECT_GT(red, 10 * other);
    EXPECT_GT(other, 0);
}

TEST_F(DungeonPassesTest, ChestsStandAgainstTheWallsOfTheLastRowAndColumnInside) {
    // Bright floor along the bottom and the right of the map: rows and columns 1 to 510 are all
    // furnished, so chests line row 510 against the wall below and column 510 against the wall
    // at the right.
    Floor(1, 490, 510, 510, 10);
    Floor(490, 1, 510, 489, 10);
    for (int i = 0; i < MapCells; ++i) tile[i] = map[i] > 0 ? 0 : 1;
    px = py = 250;
    plat::SeedRnd(9);
    PlaceFurniture();
    bool lastRow = false, lastColumn = false;
    for (const iture& f : furniture) {
        lastRow = lastRow || (f.y == 510 && f.n == 0);
        lastColumn = lastColumn || (f.x == 510 && f.n == 3);
    }
    EXPECT_TRUE(lastRow);
    EXPECT_TRUE(lastColumn);
}

TEST_F(DungeonPassesTest, ChestsComeMoreOftenOnBrightFloorAndOnlyBesideAWall) {
    // Corridors one row high, walls above and below every cell: a chest is tried on 4 in 250 dim
    // cells and 9 in 250 bright ones, and four tries in five place it. No large piece fits.
    struct Case {
        int level;
        double chance;
    };
    const Case cases[] = {{4, 4.0 / 250 * 4 / 5}, {10, 9.0 / 250 * 4 / 5}};
    for (const Case& c : cases) {
        std::fill(std::begin(map), std::end(map), 0);
        for (int y = 2; y <= 508; y += 2) Floor(1, y, 510, y, c.level);
        for (int i = 0; i < MapCells; ++i) tile[i] = map[i] > 0 ? 0 : 1;
        px = py = 250;
        plat::SeedRnd(c.level);
        PlaceFurniture();
        for (const iture& f : furniture) ASSERT_LE(f.n, 3) << "level " << c.level;
        const double expected = 254 * 510 * c.chance;
        EXPECT_NEAR(static_cast<double>(furniture.size()), expected, expected * 0.05) << "level " << c.level;
    }
}

TEST_F(DungeonPassesTest, LargePiecesInTheOpenAreWideOrTallAlikeAndWorkbenchesTwiceAsCommon) {
    // Open bright floor, where every orientation fits: the orientation draw alone decides it, and
    // of the piece draws two name a workbench for every one naming set 29-40.
    Floor(1, 1, 510, 510, 10);
    for (int i = 0; i < MapCells; ++i) tile[i] = map[i] > 0 ? 0 : 1;
    px = py = 250;
    plat::SeedRnd(12);
    PlaceFurniture();
    std::map<int, int> starts;
    for (const iture& f : furniture) ++starts[f.n];
    const int wide = starts[4] + starts[10] + starts[17] + starts[29] + starts[53];
    const int tall = starts[7] + starts[13] + starts[23] + starts[35] + starts[59];
    const int workbenches = starts[17] + starts[23];
    const int set29 = starts[29] + starts[35];
    ASSERT_GT(tall, 0);
    EXPECT_NEAR(static_cast<double>(wide) / tall, 1.0, 0.2);
    ASSERT_GT(set29, 0);
    EXPECT_NEAR(static_cast<double>(workbenches) / set29, 2.0, 0.4);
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

// The exit search on small fixtures: it ends where only near cells have room, gives up where
// none has, and places the exit where the player can walk to it from the start.
#include <vector>

#include "dungeon_fixture.h"
#include "platform/random.h"

namespace {

using dungeontest::DungeonTest;
using dungeontest::Floor;

class DungeonExitTest : public DungeonTest {
protected:
    // Collision as the void and collision pass leaves it.
    static void Collision() {
        for (int i = 0; i < MapCells; ++i) tile[i] = map[i] > 0 ? 0 : 1;
    }
    static const iture& ExitTopLeft() {
        auto it = furniture.end();
        std::advance(it, -6);
        return *it;
    }
    static bool ExitWithin(int x0, int y0, int x1, int y1) {
        const iture& e = ExitTopLeft();
        return e.n == 41 && e.x >= x0 && e.y >= y0 && e.x + 2 <= x1 && e.y + 1 <= y1;
    }
};

TEST_F(DungeonExitTest, OnlyNearCandidatesAreTakenOnceEnoughHaveBeenSeen) {
    // Every cell with room lies within 10 cells of the start: far below every distance in the
    // table, so only the rule for more than 4000 candidates can end the search.
    Floor(100, 100, 110, 110, 10);
    Collision();
    px = py = 105;
    plat::SeedRnd(4);
    ASSERT_TRUE(PlaceExit());
    ASSERT_EQ(furniture.size(), 6u);
    EXPECT_TRUE(ExitWithin(101, 101, 109, 109));
    int k = 41;
    const iture& tl = ExitTopLeft();
    for (const iture& f : furniture) {
        EXPECT_EQ(f.n, k);
        EXPECT_EQ(f.x, tl.x + (k - 41) % 3);
        EXPECT_EQ(f.y, tl.y + (k - 41) / 3);
        EXPECT_EQ(tile[CellIndex(f.x, f.y)], 1);
        ++k;
    }
}

TEST_F(DungeonExitTest, TheLongerTheSearchTheNearerTheCellItSettlesFor) {
    // One bright room at a chosen distance from the start, reached by a wide corridor of level 7:
    // the exit goes on the candidate whose turn the distance table names, the first one never.
    struct Case {
        int nearX, farX;  // the room's candidate columns; the start is at (20, 100)
        int taken;        // the exit goes on this candidate, counting from 1
    };
    const Case cases[] = {
        {280, 300, 2},     // more than 256 cells away
        {265, 274, 502},   // more than 0.9 of 256
        {251, 260, 1002},  // more than 0.8
        {205, 240, 1502},  // more than 0.5
        {140, 190, 2502},  // more than 0.2
        {60, 120, 4002},   // nearer: only the count ends it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        std::fill(std::begin(map), std::end(map), 0);
        furniture.clear();
        Floor(20, 98, c.nearX - 2, 102, 7);
        Floor(c.nearX - 1, 79, c.farX + 4, 123, 10);  // candidates on rows 80-120
        Collision();
        std::vector<unsigned char> candidate(MapCells, 0);
        for (int x = 1; x <= 510; ++x)
            for (int y = 1; y <= 510; ++y)
                candidate[CellIndex(x, y)] = map[CellIndex(x, y)] == 10 && IsGap(3, 2, x, y) == 1;
        px = 20;
        py = 100;
        plat::SeedRnd(c.taken);
        ASSERT_TRUE(PlaceExit());
        const iture& exit = ExitTopLeft();

        plat::SeedRnd(c.taken);
        int seen = 0, x = 0, y = 0;
        while (seen < c.taken) {
            x = plat::Rand(1, 510);
            y = plat::Rand(1, 510);
            seen += candidate[CellIndex(x, y)];
        }
        EXPECT_EQ(exit.x, x);
        EXPECT_EQ(exit.y, y);
    }
}

TEST_F(DungeonExitTest, NoRoomAnywhereEndsTheSearchWithoutAnExit) {
    Floor(100, 100, 104, 104, 10);  // 5 × 5: too small for the 6 × 5 block
    Floor(200, 200, 260, 260, 7);   // plenty of room, but not level 10
    Collision();
    px = py = 102;
    plat::SeedRnd(1);
    EXPECT_FALSE(PlaceExit());
    EXPECT_TRUE(furniture.empty());
}

TEST_F(DungeonExitTest, ExitGoesWhereThePlayerCanWalk) {
    // The start's room, and a far bright room with no way in: the far room is what the distance
    // table favours, yet the exit must stay within reach.
    Floor(20, 20, 60, 60, 10);
    Floor(400, 400, 480, 480, 10);
    Collision();
    px = py = 40;
    for (int seed = 1; seed <= 10; ++seed) {
        furniture.clear();
        Collision();
        plat::SeedRnd(seed);
        ASSERT_TRUE(PlaceExit());
        EXPECT_TRUE(ExitWithin(20, 20, 60, 60)) << "seed " << seed;
    }
}

TEST_F(DungeonExitTest, ChestsAcrossTheOnlyWayAreCrossedWhenNothingElseIsLeft) {
    // A small start room, a two-wide corridor shut by two chests, and a room beyond.
    Floor(20, 20, 24, 24, 10);
    Floor(25, 22, 100, 23, 10);
    Floor(101, 10, 140, 40, 10);
    Collision();
    px = py = 22;
    for (int y : {22, 23}) {
        furniture.push_back({60, y, y == 22 ? 2 : 0, 8});
        tile[CellIndex(60, y)] = 1;
    }
    plat::SeedRnd(2);
    ASSERT_TRUE(PlaceExit());
    EXPECT_TRUE(ExitWithin(61, 10, 140, 40));

    // A workbench instead of the chests: the exit still gets placed, out of reach.
    furniture.clear();
    Collision();
    for (int y : {22, 23}) {
        furniture.push_back({60, y, y == 22 ? 17 : 20, 0});
        tile[CellIndex(60, y)] = 1;
    }
    plat::SeedRnd(2);
    ASSERT_TRUE(PlaceExit());
    EXPECT_TRUE(ExitWithin(61, 10, 140, 40));
}

}  // namespace

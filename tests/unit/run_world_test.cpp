// The world's rules of a run frame on small fixtures: furniture use, hits by element and colour,
// contact, levels, walls and camera, the map's draw list and the particles.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/key_codes.h"
#include "game/furniture_kinds.h"
#include "run_fixture.h"

namespace {

namespace pt = plat::test;

using RunWorldTest = runtest::RunRoomTest;

// Opening is tried at each offset from cell (100, 100). The cell itself and its four straight
// neighbours open; diagonals and two-cell gaps do not. So the reach is one step along a single
// axis.
TEST_F(RunWorldTest, UseKeyOpensAPieceOnlyFromItsCellOrAStraightNeighbour) {
    struct Case {
        int dx, dy;
        bool opens;
    };
    // (1, 1) and (-1, 1) fail although each axis is only one off, so the reach is not a square
    // around the cell.
    const Case cases[] = {{0, 0, true},  {1, 0, true},   {-1, 0, true}, {0, 1, true},  {0, -1, true},
                          {1, 1, false}, {-1, 1, false}, {2, 0, false}, {0, -2, false}};
    for (const Case& c : cases) {
        // Every value an open changes is reset per case, so a chest opened at an earlier offset
        // cannot make a later failing offset look like an open.
        furniture.clear();
        // A chest of kind ChestFirst + 1 holding 10. An open copies that 10 into Card[6], plays
        // effect 9 once and sets foundstate to 3.
        furniture.push_back({100 + c.dx, 100 + c.dy, kind::ChestFirst + 1, 10});
        Card[6] = 0;
        foundstate = 0;
        pt::ClearChannelCalls();
        // The use key is held only across the one FurnitureStep, so each case sees exactly one
        // press.
        pt::SetKey(KeyV[ActUse], true);
        FurnitureStep();
        pt::SetKey(KeyV[ActUse], false);
        EXPECT_EQ(Card[6], c.opens ? 10 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(Played(9), c.opens ? 1 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(foundstate, c.opens ? 3 : 0);
        // furnPutBack is left pointing at the opened record; a failed open leaves it null.
        EXPECT_EQ(furnPutBack, c.opens ? &furniture.front() : nullptr);
        // Cleared by hand because the next case's furniture.clear() removes the record it points
        // at, and the next failing case expects nullptr.
        furnPutBack = nullptr;
    }
    // Without the use key nothing opens.
    Card[6] = 0;
    // The use key was released inside the loop, so this step sees the piece but no press.
    FurnitureStep();
    EXPECT_EQ(Card[6], 0);
}

// One piece per kind, one cell to the right. Cabinets show pop-up 2, bookcases pop-up 3 with
// experience, workbenches pop-up 1. Kind 16 does nothing, and kinds 29, 42, 53 and 64 end the run
// instead.
TEST_F(RunWorldTest, EachKindOfPieceHasItsUse) {
    struct Case {
        int kind, card6, runend;
    };
    const Case cases[] = {{kind::CabinetFirst, 2, 0}, {kind::CabinetLast, 2, 0}, {kind::BookcaseFirst, 3, 0},
                          {kind::WorkbenchFirst, 1, 0}, {kind::WorkbenchLast, 1, 0}, {16, 0, 0},
                          {29, 0, 1}, {42, 0, 1}, {53, 0, 1}, {64, 0, 1}};
    for (const Case& c : cases) {
        furniture.clear();
        furniture.push_back({101, 100, c.kind, 0});
        Card[6] = 0;
        runend = 0;
        // pexp starts at 0, so the bookcase gain can be read straight from pexp and compared with
        // bookexp.
        pexp = 0;
        // PutTo and wblatch start at values a workbench changes, so its effect (PutTo to 0,
        // wblatch to 1) shows.
        PutTo = 3;
        wblatch = 0;
        pt::SetKey(KeyV[ActUse], true);
        FurnitureStep();
        // A card6 of 0 with a runend of 1 means the run-ending kinds leave Card[6] untouched.
        EXPECT_EQ(Card[6], c.card6) << "kind " << c.kind;
        EXPECT_EQ(runend, c.runend) << "kind " << c.kind;
        if (c.card6 == 3) {
            EXPECT_TRUE(pexp == 5 || pexp == 10 || pexp == 15) << pexp;
            EXPECT_EQ(bookexp, pexp);
        }
        if (c.card6 == 1) {
            EXPECT_EQ(PutTo, 0);
            EXPECT_EQ(wblatch, 1);
        }
    }
    // An open pop-up stops every use.
    furniture.clear();
    // A cabinet in the cell and a run-ending piece right beside it, both in reach, with pop-up 4
    // already open.
    furniture.push_back({100, 100, kind::CabinetFirst, 0});
    furniture.push_back({100, 101, 42, 0});
    Card[6] = 4;
    runend = 0;
    // The use key is still held from the loop, so only the open pop-up explains why neither piece
    // acts.
    FurnitureStep();
    EXPECT_EQ(Card[6], 4);
    EXPECT_EQ(runend, 0);
}

// FurnitureStep records the kind-42 piece's cell as the arrow target and sets exitseen while that
// piece is on screen. TargetArrow draws nothing while exitseen is 1, or at level 3.
TEST_F(RunWorldTest, ExitPieceSetsTheArrowTargetAndHidesTheArrowOnlyWhileOnScreen) {
    furniture.push_back({105, 100, 41, 0});
    furniture.push_back({106, 100, 42, 0});
    // Run with no use key held, so the run-ending kind 42 is only recorded, not used.
    FurnitureStep();
    // The target is column 106, the kind-42 piece, not the kind-41 piece at 105.
    EXPECT_EQ(exitx, 106);
    EXPECT_EQ(exity, 100);
    EXPECT_EQ(exitseen, 1);
    plevel = 4;
    pt::ClearDrawCalls();
    TargetArrow();
    EXPECT_EQ(Draws(gfx), 0);

    furniture.back().x = 300;  // the exit piece off screen, another exit piece on it
    FurnitureStep();
    // exitseen drops to 0 although the kind-41 piece at column 105 is still on screen, so only the
    // target piece's visibility counts.
    EXPECT_EQ(exitseen, 0);
    pt::ClearDrawCalls();
    TargetArrow();
    ASSERT_EQ(Draws(gfx), 1);
    const auto& d = pt::DrawCalls().back();
    // Frame 23 of gfx is the arrow image; the frame-order test finds the arrow by this frame too.
    EXPECT_EQ(d.frame, 23);
    EXPECT_NEAR(d.rotation, 90, 0.01) << "a quarter turn clockwise: toward the exit on the right";
    // The target is about 200 cells right. An eighth of 200 × 64 = 1600 is far past the cap of 0.4
    // × 960 = 384, so the arrow sits at x = 640 + 384 = 1024.
    EXPECT_NEAR(d.x, 640 + 0.4 * 960, 0.5) << "far away: at its greatest distance";
    plevel = 3;
    pt::ClearDrawCalls();
    TargetArrow();
    EXPECT_EQ(Draws(gfx), 0) << "the arrow shows from level 4";
}

// MonsterStep spends a bullet over a monster's cell. An element matching the monster's colour
// class (1 on 1, 3 on 3, 4 on 4) deals double damage and plays hit effect 6 twice; any other
// element plays it once. Each play adds 4 particles.
TEST_F(RunWorldTest, BulletHitsByElementAndColourClass) {
    struct Case {
        int element, colourClass, hp, damage;
        int hpAfter;
        int hitBursts;  // event 5 bursts of 4 particles
        const char* outcome;  // "alive", "corpse", "gone"
    };
    // Traced: element 1 on class 1 with hp 4 and damage 2 deals 4, so hp reaches 0 by its own
    // element and a corpse stays. Element 2 on class 1 with hp 2 deals 2, and the monster
    // vanishes.
    const Case cases[] = {
        {2, 1, 8, 2, 6, 1, "alive"},   // other element: single damage
        {1, 1, 8, 2, 4, 2, "alive"},   // matching: double damage, two bursts
        {2, 1, 2, 2, 0, 1, "gone"},    // dies to another element: vanishes (16 particles)
        {1, 1, 4, 2, 0, 2, "corpse"},  // dies to its own colour's element: corpse (8 particles)
        {4, 4, 3, 1, 1, 2, "alive"},   // white monsters match Wind
        {3, 3, 2, 1, 0, 2, "corpse"},
    };
    for (const Case& c : cases) {
        baddies.clear();
        bullets.clear();
        particles.clear();
        pt::ClearChannelCalls();
        // The returned monster's n is its sprite row: its frames run from 6 × n, which the draw
        // check below relies on.
        const int sprite = AddMonster(103, 100, c.colourClass, c.hp).n;
        AddBullet(103, 100, c.element, c.damage);
        pt::ClearDrawCalls();
        MonsterStep();
        EXPECT_TRUE(bullets.empty()) << "the bullet is spent";
        EXPECT_EQ(Played(6), c.hitBursts);
        const std::string outcome = c.outcome;
        // Drawn in the frame of the hit with what the hit made of it: a new corpse already lies
        // there (pose 5); any other is in its first walking pose (animation count 1 of step 4).
        const int pose = outcome == "corpse" ? 5 : 0;
        // Only bgfx image draws are counted; health-bar rectangles and other handles are ignored
        // here.
        int drawn = 0;
        for (const auto& d : pt::DrawCalls()) {
            if (d.kind != pt::DrawKind::Image || d.handle != bgfx) continue;
            ++drawn;
            EXPECT_EQ(d.frame, 6 * sprite + pose) << c.element << " on " << c.colourClass << ": " << outcome;
        }
        EXPECT_EQ(drawn, 3) << "shadow, body and glow";
        // A vanished monster leaves the list and plays effect 4. Its 16 particles add to the hit
        // bursts, so one burst gives 4 + 16 = 20.
        if (outcome == "gone") {
            EXPECT_TRUE(baddies.empty());
            EXPECT_EQ(Played(4), 1);
            EXPECT_EQ(particles.size(), 4u * c.hitBursts + 16);
        } else {
            ASSERT_EQ(baddies.size(), 1u);
            EXPECT_EQ(baddies.front().hp, c.hpAfter);
            EXPECT_EQ(baddies.front().dead, outcome == "corpse" ? 1 : 0);
            EXPECT_EQ(Played(5), outcome == "corpse" ? 1 : 0);
            EXPECT_EQ(particles.size(), 4u * c.hitBursts + (outcome == "corpse" ? 8 : 0));
        }
    }
}

// Contact is tested in the player's own cell. A live monster costs one health point (19 here) and
// plays effect 2. A corpse (fifth AddMonster argument 1) gives 4 experience and plays effect 3.
// Both leave the list.
TEST_F(RunWorldTest, ContactCostsHealthForLiveMonstersAndGivesExperienceForCorpses) {
    AddMonster(100, 100, 2, 8);
    MonsterStep();
    EXPECT_EQ(phealth, 19);
    EXPECT_TRUE(baddies.empty());
    EXPECT_EQ(Played(2), 1);

    // Health is still 19 from the first contact, which shows a corpse costs nothing.
    AddMonster(100, 100, 2, 0, 1);
    MonsterStep();
    EXPECT_EQ(pexp, 4);
    EXPECT_EQ(phealth, 19);
    EXPECT_TRUE(baddies.empty());
    EXPECT_EQ(Played(3), 1);

    AddMonster(101, 100, 2, 8);  // a whole cell off: no contact
    MonsterStep();
    EXPECT_EQ(baddies.size(), 1u);
}

// Flame does not match class 2, so each bullet deals 2: the first takes hp from 4 to 2, the second
// to 0, and the monster vanishes. All 16 play hit effect 6, and bullets 2 to 16 each play vanish
// effect 4, 15 plays in all.
TEST_F(RunWorldTest, APointBlankBlastIsSpentWhollyOnTheMonsterItKills) {
    // Sixteen Flame bullets of damage 2 from the player's centre, on a 4-hp green monster there.
    weStyle = 7;
    weDamage = 2;
    weSpeed = 4;
    // Add fires from psx, psy. Style 7 splits one shot into 16 bullets, which is checked before
    // the monster is added.
    Add(psx, psy, 1, 0);
    ASSERT_EQ(bullets.size(), 16u);
    AddMonster(100, 100, 2, 4);
    pt::ClearDrawCalls();
    MonsterStep();
    EXPECT_TRUE(bullets.empty()) << "the walk goes on after the kill: every bullet over it is spent";
    EXPECT_EQ(Played(6), 16) << "one hit event per bullet";
    EXPECT_EQ(Played(4), 15) << "every bullet from the killing one on vanishes it again";
    EXPECT_EQ(Played(5), 0);
    EXPECT_EQ(phealth, 19) << "killed on the player, it still touches it";
    EXPECT_EQ(Played(2), 1);
    EXPECT_TRUE(baddies.empty());
    // bad is null after the frame, so nothing refers to the removed record.
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(Draws(bgfx), 3) << "drawn in the frame it dies: shadow, body and glow";
}

// A monster killed by a bullet in the frame it stands on the player still takes part in contact. A
// vanishing one costs a health point; a corpse is collected for 4 experience.
TEST_F(RunWorldTest, AMonsterKilledInTheFrameItReachesThePlayerStillTouchesIt) {
    struct Case {
        int element;
        int health, experience;  // after the frame
        int touched, collected;  // effects 2 and 3
    };
    // hp 2 and damage 2: element 2 deals 2 and the monster vanishes; element 1 deals 4 and leaves
    // a corpse.
    const Case cases[] = {
        {2, 19, 0, 1, 0},  // another element: it vanishes, and still costs a health point
        {1, 20, 4, 0, 1},  // its own colour's element: the corpse is collected at once
    };
    for (const Case& c : cases) {
        baddies.clear();
        bullets.clear();
        // Health and experience are reset per case because each case changes one of them.
        phealth = 20;
        pexp = 0;
        pt::ClearChannelCalls();
        AddMonster(100, 100, 1, 2);
        AddBullet(100, 100, c.element, 2);
        AddMonster(106, 100, 1, 2);  // out of reach of both: hit by nothing, touches nothing
        MonsterStep();
        EXPECT_TRUE(bullets.empty()) << c.element;
        EXPECT_EQ(phealth, c.health) << c.element;
        EXPECT_EQ(pexp, c.experience) << c.element;
        EXPECT_EQ(Played(2), c.touched) << c.element;
        EXPECT_EQ(Played(3), c.collected) << c.element;
        // Only the killed monster's record leaves. The bystander at 106 keeps hp 2, so removing
        // one record neither takes nor hits the next.
        ASSERT_EQ(baddies.size(), 1u) << "the killed monster leaves the list once";
        EXPECT_EQ(baddies.front().x, 106);
        EXPECT_EQ(baddies.front().hp, 2);
    }

    // A corpse made by the first bullet is still hit by the rest of the walk, then collected.
    baddies.clear();
    pexp = 0;
    AddMonster(100, 100, 1, 2);
    AddBullet(100, 100, 1, 1);
    AddBullet(100, 100, 1, 1);
    MonsterStep();
    EXPECT_TRUE(bullets.empty());
    EXPECT_TRUE(baddies.empty());
    EXPECT_EQ(pexp, 4);
}

// A monster 40 cells right of the player neither moves nor is hit by the bullet over it. Only its
// animation counter advances, to 1, and the bullet survives the step.
TEST_F(RunWorldTest, FrozenMonstersFarOffScreenOnlyAnimate) {
    die& far = AddMonster(100 + 40, 100, 1, 8);
    far.spd = 3;
    // Element 2 on class 1 would damage a near monster, so an unchanged hp of 8 shows the hit test
    // is skipped.
    AddBullet(140, 100, 2, 2);
    MonsterStep();
    EXPECT_EQ(baddies.front().ox, 0);
    EXPECT_EQ(baddies.front().hp, 8);
    EXPECT_EQ(baddies.front().anm, 1);
    EXPECT_EQ(bullets.size(), 1u);

    // Four cells right with speed 3, the near monster moves its offset 3 toward the player, to -3.
    die& near = AddMonster(104, 100, 1, 8);
    near.spd = 3;
    MonsterStep();
    EXPECT_EQ(baddies.back().ox, -3) << "chases the player to the left";
}

// Each axis moves the offset by spd toward the player, but only when the next cell on that axis
// has collision value 0, and never into column or row 0 or 511. Past half a cell (32) the monster
// steps into the next cell and the offset wraps by 64.
TEST_F(RunWorldTest, MonstersChaseOnlyIntoFreeCellsAndNeverTowardTheGridsEdge) {
    struct Case {
        const char* what;
        int playerX, playerY;
        int x, y, ox, oy, spd;
        int blockX, blockY, blockValue;  // a cell given another collision value; value 0: none
        int wantX, wantY, wantOx, wantOy;
    };
    // Wrap trace: ox 30 + 3 = 33 is past 32, so x goes from 97 to 98 and ox becomes 33 − 64 = −31,
    // while ox 29 + 3 = 32 stays in its cell. Edge trace: a monster at 510 chasing a player at 511
    // would enter the last column, so it stays; one at 509 moves.
    const Case cases[] = {
        {"right", 100, 100, 97, 100, 0, 0, 5, 0, 0, 0, 97, 100, 5, 0},
        {"left", 100, 100, 103, 100, 0, 0, 5, 0, 0, 0, 103, 100, -5, 0},
        {"down", 100, 100, 100, 97, 0, 0, 5, 0, 0, 0, 100, 97, 0, 5},
        {"up", 100, 100, 100, 103, 0, 0, 5, 0, 0, 0, 100, 103, 0, -5},
        {"its own speed", 100, 100, 97, 97, 0, 0, 7, 0, 0, 0, 97, 97, 7, 7},
        {"wall to the right", 100, 100, 97, 100, 0, 0, 5, 98, 100, 1, 97, 100, 0, 0},
        {"wall to the left", 100, 100, 103, 100, 0, 0, 5, 102, 100, 1, 103, 100, 0, 0},
        {"wall below", 100, 100, 100, 97, 0, 0, 5, 100, 98, 1, 100, 97, 0, 0},
        {"wall above", 100, 100, 100, 103, 0, 0, 5, 100, 102, 1, 100, 103, 0, 0},
        {"any other value blocks", 100, 100, 97, 100, 0, 0, 5, 98, 100, 2, 97, 100, 0, 0},
        {"x blocked, y still moves", 100, 100, 97, 97, 0, 0, 5, 98, 97, 1, 97, 97, 0, 5},
        {"y blocked, x still moves", 100, 100, 103, 103, 0, 0, 5, 103, 102, 1, 103, 103, -5, 0},
        {"next to the last column", 511, 200, 510, 200, 0, 0, 5, 0, 0, 0, 510, 200, 0, 0},
        {"a column before it", 511, 200, 509, 200, 0, 0, 5, 0, 0, 0, 509, 200, 5, 0},
        {"next to the first column", 0, 200, 1, 200, 0, 0, 5, 0, 0, 0, 1, 200, 0, 0},
        {"a column after it", 0, 200, 2, 200, 0, 0, 5, 0, 0, 0, 2, 200, -5, 0},
        {"next to the last row", 200, 511, 200, 510, 0, 0, 5, 0, 0, 0, 200, 510, 0, 0},
        {"a row before it", 200, 511, 200, 509, 0, 0, 5, 0, 0, 0, 200, 509, 0, 5},
        {"next to the first row", 200, 0, 200, 1, 0, 0, 5, 0, 0, 0, 200, 1, 0, 0},
        {"a row after it", 200, 0, 200, 2, 0, 0, 5, 0, 0, 0, 200, 2, 0, -5},
        // Past half a cell the offset carries the monster into the next cell and wraps.
        {"half a cell right", 100, 100, 97, 100, 29, 0, 3, 0, 0, 0, 97, 100, 32, 0},
        {"into the cell right", 100, 100, 97, 100, 30, 0, 3, 0, 0, 0, 98, 100, -31, 0},
        {"half a cell left", 100, 100, 103, 100, -29, 0, 3, 0, 0, 0, 103, 100, -32, 0},
        {"into the cell left", 100, 100, 103, 100, -30, 0, 3, 0, 0, 0, 102, 100, 31, 0},
        {"half a cell down", 100, 100, 100, 97, 0, 29, 3, 0, 0, 0, 100, 97, 0, 32},
        {"into the cell below", 100, 100, 100, 97, 0, 30, 3, 0, 0, 0, 100, 98, 0, -31},
        {"half a cell up", 100, 100, 100, 103, 0, -29, 3, 0, 0, 0, 100, 103, 0, -32},
        {"into the cell above", 100, 100, 100, 103, 0, -30, 3, 0, 0, 0, 100, 102, 0, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        baddies.clear();
        // Room builds walls around 90..110. The cases near the grid's edge lie outside it, hence
        // the free floor carved next.
        Room(90, 90, 110, 110);
        // Free floor around both, up to the grid's edge.
        for (int x = std::min(c.playerX, c.x) - 2; x <= std::max(c.playerX, c.x) + 2; ++x)
            for (int y = std::min(c.playerY, c.y) - 2; y <= std::max(c.playerY, c.y) + 2; ++y)
                if (OnMap(x, y)) tile[CellIndex(x, y)] = 0;
        // A single nonzero cell in the chase path; value 2 shows every nonzero value blocks, not
        // just 1.
        if (c.blockValue != 0) tile[CellIndex(c.blockX, c.blockY)] = c.blockValue;
        PlaceAt(c.playerX, c.playerY);
        die& m = AddMonster(c.x, c.y, 1, 8);
        m.ox = c.ox;
        m.oy = c.oy;
        m.spd = c.spd;
        MonsterStep();
        ASSERT_EQ(baddies.size(), 1u);
        const die& after = baddies.front();
        EXPECT_EQ(after.x, c.wantX);
        EXPECT_EQ(after.y, c.wantY);
        EXPECT_EQ(after.ox, c.wantOx);
        EXPECT_EQ(after.oy, c.wantOy);
    }
}

// With stp = step, the drawn pose is (frame % (4 × step)) / step, so the pose advances every step
// frames and cycles 0..3. Step 3 at frame 7 gives 7 % 12 = 7, then 7 / 3 = 2.
TEST_F(RunWorldTest, AWalkingMonsterCyclesItsFirstFourFramesAtItsOwnStep) {
    for (int step : {1, 3, 5}) {
        SCOPED_TRACE(step);
        baddies.clear();
        // Class 2 with hp 8 and no bullet, so only walking changes its pose.
        die& m = AddMonster(103, 100, 2, 8);  // still (speed 0), out of the player's reach
        m.stp = step;
        const int first = 6 * m.n;
        // 8 × step + 2 frames cover two whole cycles plus the start of a third, so the pose wraps
        // back to 0 at least twice.
        for (int frame = 1; frame <= 8 * step + 2; ++frame) {
            pt::ClearDrawCalls();
            MonsterStep();
            const int pose = (frame % (4 * step)) / step;
            int drawn = 0;
            for (const auto& d : pt::DrawCalls()) {
                if (d.kind != pt::DrawKind::Image || d.handle != bgfx) continue;
                ++drawn;
                EXPECT_EQ(d.frame, first + pose) << "frame " << frame;
            }
            EXPECT_EQ(drawn, 3) << "shadow, body and glow";
        }
    }
}

// A live monster's health bar is a black rectangle 64 wide, then a bar 4 × hp wide in the class
// colour: 1 red, 2 green, 3 blue, 4 grey 180. hp 16 fills the black bar exactly.
TEST_F(RunWorldTest, ALiveMonstersHealthBarIsAsLongAsItsHealth) {
    struct Case {
        int colourClass, hp;
        int bulletElement, bulletDamage;  // a bullet over it in this frame; element 0: none
        int barHp;                        // what the bar shows, 0 for no bar (a corpse)
        int r, g, b;
    };
    // Row five: class 1 with hp 8 is hit by element 2 for 3, with no match, so the bar shows 5 and
    // is 20 wide. Row six: element 1 doubles 1 to 2, hp 2 reaches 0, and the corpse shows no bar.
    const Case cases[] = {
        {1, 1, 0, 0, 1, 255, 0, 0},
        {2, 5, 0, 0, 5, 0, 255, 0},
        {3, 16, 0, 0, 16, 0, 0, 255},
        {4, 2, 0, 0, 2, 180, 180, 180},
        {1, 8, 2, 3, 5, 255, 0, 0},  // the health after this frame's hit
        {1, 2, 1, 1, 0, 0, 0, 0},    // killed by its own element: a corpse shows no bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.colourClass << " hp " << c.hp);
        baddies.clear();
        bullets.clear();
        AddMonster(103, 100, c.colourClass, c.hp);
        if (c.bulletElement != 0) AddBullet(103, 100, c.bulletElement, c.bulletDamage);
        pt::ClearDrawCalls();
        MonsterStep();
        std::vector<pt::DrawCall> rects;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Rect) rects.push_back(d);
        if (c.barHp == 0) {
            EXPECT_TRUE(rects.empty());
            continue;
        }
        ASSERT_EQ(rects.size(), 2u) << "the black bar, then the health over it";
        // The monster is three cells right of x 640 at 48 pixels a cell; the bar is 8 pixels above
        // that point.
        const float bx = 640 + 3 * 48, by = 480;
        for (const auto& d : rects) {
            EXPECT_FLOAT_EQ(d.x, bx);
            EXPECT_FLOAT_EQ(d.y, by - 8);
            EXPECT_FLOAT_EQ(d.h, 6);
            // Widths are 64 and 4 × hp at x scale zoom, so both bars scale with zoom.
            EXPECT_FLOAT_EQ(d.sx, zoom);
        }
        EXPECT_FLOAT_EQ(rects[0].w, 64);
        EXPECT_EQ(rects[0].r + rects[0].g + rects[0].b, 0);
        EXPECT_FLOAT_EQ(rects[1].w, 4.0f * c.barHp);
        EXPECT_EQ(rects[1].r, c.r);
        EXPECT_EQ(rects[1].g, c.g);
        EXPECT_EQ(rects[1].b, c.b);
    }
}

// Contact is judged on the player's screen position. With psx, psy and scrx, scry all 0, the
// monster in cell (0, 0) is touched (health 19, removed), while the one at cell (200, 200) stays.
TEST_F(RunWorldTest, FirstFrameContactUsesScreenPositionZero) {
    scrx = scry = 0;
    psx = psy = 0;  // the movement step has not run yet
    AddMonster(0, 0, 1, 8);  // at the screen's top-left corner, where the player is not yet drawn
    AddMonster(200, 200, 1, 8);
    px = py = 200;
    // Wall tiles around (0, 0) keep the corner monster from moving off the corner before contact
    // is tested.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) tile[CellIndex(x, y)] = 1;  // no chasing
    MonsterStep();
    EXPECT_EQ(phealth, 19);
    EXPECT_EQ(baddies.size(), 1u);
}

// At level 0 the threshold is 25, so 24 stays and 30 becomes level 1 with 5 carried over; pnext
// then reads 50. The level notice sets Card[6] to 4 and plays effect 11. Any open pop-up holds the
// check.
TEST_F(RunWorldTest, LevelUpCarriesOverAndWaitsForAnOpenPopup) {
    pexp = 24;
    LevelUpTest();
    EXPECT_EQ(plevel, 0);
    pexp = 30;
    Card[6] = 3;
    LevelUpTest();
    EXPECT_EQ(plevel, 0) << "held while the book screen is open";
    Card[6] = 0;
    LevelUpTest();
    EXPECT_EQ(plevel, 1);
    EXPECT_EQ(pexp, 5);
    EXPECT_EQ(pnext, 50);
    EXPECT_EQ(Card[6], 4);
    EXPECT_EQ(Played(11), 1);
    // 200 is at least 50, yet one call takes only one level: 200 − 50 = 150 is left for later
    // frames.
    pexp = 200;
    LevelUpTest();
    EXPECT_EQ(plevel, 1) << "the notice is open";
    Card[6] = 0;
    LevelUpTest();
    EXPECT_EQ(plevel, 2) << "one level a frame";
    EXPECT_EQ(pexp, 150);
}

// HudTextSteps ends the run at negative health and clamps phealth to 0 before drawing, so "Health
// 0" shows rather than "Health -2".
TEST_F(RunWorldTest, DeathShowsZeroHealthAndEndsTheRun) {
    phealth = -2;
    pt::ClearDrawCalls();
    HudTextSteps();
    EXPECT_EQ(runend, 1);
    EXPECT_EQ(phealth, 0);
    bool shown = false;
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Text && d.text == "Health 0") shown = true;
    EXPECT_TRUE(shown);
}

// The player starts at column 5 of a room spanning 2..5. A right press leaves pox at 0 but still
// sets facex to 16; the left press walks 8.
TEST_F(RunWorldTest, WallsStopThePlayerAndTheGridEdgeBlocks) {
    Room(2, 2, 5, 5);
    PlaceAt(5, 3);
    pt::SetKey(KeyV[ActRight], true);
    PlayerStep();
    EXPECT_EQ(pox, 0) << "wall to the right";
    EXPECT_EQ(facex, 16);
    pt::SetKey(KeyV[ActRight], false);
    pt::SetKey(KeyV[ActLeft], true);
    PlayerStep();
    EXPECT_EQ(pox, -8);
    pt::SetKey(KeyV[ActLeft], false);

    // On the last column with floor beyond the grid's end: the edge blocks, nothing is read past it.
    for (int y = 0; y < 512; ++y) tile[CellIndex(511, y)] = 0;
    PlaceAt(511, 200);
    pt::SetKey(KeyV[ActRight], true);
    pt::SetKey(KeyV[ActRun], true);
    // SpeedAndFloorClick turns the run key into runspeed 16; PlayerStep must still refuse to move
    // past column 511.
    SpeedAndFloorClick();
    EXPECT_EQ(runspeed, 16);
    PlayerStep();
    EXPECT_EQ(px, 511);
    EXPECT_EQ(pox, 0);
    // ReleaseAll drops the run key too, so the column-0 case walks at the plain speed.
    pt::ReleaseAll();
    PlaceAt(0, 200);
    pt::SetKey(KeyV[ActLeft], true);
    PlayerStep();
    EXPECT_EQ(px, 0);
    EXPECT_EQ(pox, 0);
}

// Pop-up 2 stops the left press; pop-up 4, the level notice, lets the player walk 8.
TEST_F(RunWorldTest, PopupOtherThanTheLevelNoticeHoldsThePlayer) {
    pt::SetKey(KeyV[ActLeft], true);
    Card[6] = 2;
    PlayerStep();
    EXPECT_EQ(pox, 0);
    Card[6] = 4;
    PlayerStep();
    EXPECT_EQ(pox, -8);
}

// Near a screen edge, aim jumps 920 horizontally or 600 vertically, the same way as that edge. At
// (148, 148) nothing jumps, so the trigger lies between 100 and 148 from the left and top.
TEST_F(RunWorldTest, CameraJumpsWhenThePlayerNearsAnEdge) {
    struct Case {
        int sx, sy;
        float dax, day;
    };
    const Case cases[] = {{640, 480, 0, 0}, {100, 480, -920, 0}, {1110, 480, 920, 0},
                          {640, 100, 0, -600}, {640, 790, 0, 600}, {148, 148, 0, 0}};
    for (const Case& c : cases) {
        PlaceAt(100, 100, c.sx, c.sy);
        const float ax = aimx, ay = aimy;
        PlayerStep();
        EXPECT_FLOAT_EQ(aimx - ax, c.dax) << c.sx << "," << c.sy;
        EXPECT_FLOAT_EQ(aimy - ay, c.day) << c.sx << "," << c.sy;
    }
    // The glide covers a sixteenth of the way each frame, on each axis.
    struct Glide {
        float x, y, aimX, aimY, wantX, wantY;
    };
    // Glide trace: scrx 100 toward aimx 20 moves (20 − 100) / 16 = −5, to 95. scry −50 toward 30
    // moves 80 / 16 = 5, to −45.
    const Glide glides[] = {{0, 0, 160, 0, 10, 0}, {0, 0, 0, 160, 0, 10}, {100, -50, 20, 30, 95, -45}};
    for (const Glide& g : glides) {
        scrx = g.x;
        scry = g.y;
        aimx = g.aimX;
        aimy = g.aimY;
        CameraGlide();
        EXPECT_FLOAT_EQ(scrx, g.wantX) << g.aimX << "," << g.aimY;
        EXPECT_FLOAT_EQ(scry, g.wantY) << g.aimX << "," << g.aimY;
    }
}

// BackgroundStep adds 0.1 to bghue and wraps it at 256: 255.95 + 0.1 = 256.05, which becomes 0.05.
TEST_F(RunWorldTest, BackgroundHueTargetsAreFloatsAndTheHueWraps) {
    bghue = 255.95f;
    BackgroundStep();
    EXPECT_NEAR(bghue, 0.05f, 0.001f);
    // The aim targets are the components of HslToRgb(255, 200, 30), each divided by 250.0f.
    const HslColour c = HslToRgb(255, 200, 30);
    EXPECT_FLOAT_EQ(AimGradR, c.r / 250.0f);
    EXPECT_FLOAT_EQ(AimGradG, c.g / 250.0f);
    EXPECT_FLOAT_EQ(AimGradB, c.b / 250.0f);
    // Whole-number division would turn every component under 250 into 0, so a positive sum shows
    // float division.
    EXPECT_GT(AimGradR + AimGradG + AimGradB, 0.0f) << "not whole-number division";
}

// Every cell of the grid visited, as a reference for the map step's own walk.
struct MapDraw {
    int handle, frame;
    float x, y;
    int r, g, b;
};
// Walks all 512 × 512 cells, x outer and y inner. It keeps cells whose screen corner lies less
// than one cell (64 × zoom) outside the VScrw × VScrh view. cx, cy get the last kept cell
// containing mx, my, or −1 if none does.
std::vector<MapDraw> ReferenceMap(int& cx, int& cy) {
    std::vector<MapDraw> out;
    cx = cy = -1;
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y) {
            // static_cast<int> truncates toward zero, so negative positions round up; the map step
            // has to match exactly.
            const int sx = static_cast<int>(x * 64 * zoom - scrx), sy = static_cast<int>(y * 64 * zoom - scry);
            if (!(sx > -64 * zoom && sy > -64 * zoom && sx < VScrw + 64 * zoom && sy < VScrh + 64 * zoom)) continue;
            // Both bounds are inclusive. A mouse on a shared border matches two cells, and the
            // later one in walk order is kept: larger x, or larger y at equal x.
            if (mx >= sx && my >= sy && mx <= sx + 64 * zoom && my <= sy + 64 * zoom) {
                cx = x;
                cy = y;
            }
            const int v = map[CellIndex(x, y)];
            // Negative map values are never drawn, but can still be the cell under the mouse,
            // since that test runs first.
            if (v < 0) continue;
            // Value 0 is drawn with bga, tinted lr, lg, lb. A positive value uses bgb, with hue
            // from tile and lightness 10 × v.
            int r = lr, g = lg, b = lb;
            if (v > 0) {
                const HslColour c = HslToRgb(tile[CellIndex(x, y)], 100, 10 * v);
                r = c.r;
                g = c.g;
                b = c.b;
            }
            // Frame (7x + y) % 64 picks a floor variant per cell. 24 is half of a 48-pixel cell,
            // so the draw sits at the cell's centre.
            out.push_back({v == 0 ? bga : bgb, (7 * x + y) % 64, sx + 24.0f, sy + 24.0f, r, g, b});
        }
    return out;
}

// MapStep must issue the same draws in the same order as the full walk and set mcx, mcy to the
// same cell. Cameras sit at the origin, off the grid's negative side, near its far end and past
// it.
TEST_F(RunWorldTest, MapStepDrawsTheSameCellsAsAWalkOverTheWholeGrid) {
    for (int i = 0; i < MapCells; ++i) {
        // Pattern trace: i = 0 gives −1, not drawn. i = 1 gives 31 % 4 = 3, so 4 + 3 × 1 = 7.
        // Values 0, 4, 7 and 10 all occur, which reaches both tint branches.
        map[i] = (i * 7919) % 5 == 0 ? -1 : ((i * 31) % 4 == 0 ? 0 : 4 + 3 * (i % 3));
        tile[i] = i % 2;
    }
    lr = 10;
    lg = 20;
    lb = 30;
    struct Camera {
        float x, y;
        int mx, my;
    };
    // 24576 is 512 × 48, the grid's far edge at the 48-pixel cells used here. The fourth camera
    // therefore puts the last cells in the view's bottom-right corner.
    const Camera cameras[] = {{0, 0, 0, 0},          {-300.5f, -10.25f, 47, 48}, {4800.7f, 9000.3f, 640, 480},
                              {24576 - 1280, 24576 - 960, 1279, 959}, {24000, 24400, 96, 96}, {-2000, -2000, 5, 5},
                              {123.4f, 77.7f, 1000, 10}};
    for (const Camera& c : cameras) {
        scrx = c.x;
        scry = c.y;
        mx = c.mx;
        my = c.my;
        int rcx = 0, rcy = 0;
        const std::vector<MapDraw> expected = ReferenceMap(rcx, rcy);
        pt::ClearDrawCalls();
        MapStep();
        const auto& calls = pt::DrawCalls();
        ASSERT_EQ(calls.size(), expected.size()) << c.x << "," << c.y;
        for (size_t k = 0; k < calls.size(); ++k) {
            ASSERT_EQ(calls[k].handle, expected[k].handle) << k;
            ASSERT_EQ(calls[k].frame, expected[k].frame) << k;
            ASSERT_FLOAT_EQ(calls[k].x, expected[k].x) << k;
            ASSERT_FLOAT_EQ(calls[k].y, expected[k].y) << k;
            ASSERT_EQ(calls[k].r, expected[k].r) << k;
            ASSERT_EQ(calls[k].g, expected[k].g) << k;
            ASSERT_EQ(calls[k].b, expected[k].b) << k;
        }
        EXPECT_EQ(mcx, rcx) << c.x << "," << c.y;
        EXPECT_EQ(mcy, rcy) << c.x << "," << c.y;
    }
}

// A left click takes mlatch only on a floor cell, not at my 930 (the HUD bar), and only while
// Card[6] is 0 or 4.
TEST_F(RunWorldTest, FloorClickTakesTheMouseLatchOnlyOnFloorOutsideTheHudBar) {
    struct Case {
        int mx, my;
        int card6;
        bool latched;
    };
    const Case cases[] = {{640, 400, 0, true}, {640, 400, 4, true}, {640, 400, 1, false},
                          {640, 930, 0, false}, {640 + 3 * 48 + 10, 400, 0, false}};  // the last: a wall
    Room(95, 95, 102, 102);
    for (const Case& c : cases) {
        mx = c.mx;
        my = c.my;
        Card[6] = c.card6;
        mlatch = 0;
        // MapStep runs first because it finds the cell under the mouse, which the click test then
        // reads.
        MapStep();
        pt::SetMouseButton(1, true);
        SpeedAndFloorClick();
        pt::SetMouseButton(1, false);
        EXPECT_EQ(mlatch, c.latched ? 1 : 0) << c.mx << "," << c.my << " card " << c.card6;
    }
}

// Each latch clears only once its own button or key is up. Mouse button 2 held keeps firelatch but
// not mlatch, and the held switch key keeps swlatch. wblatch has nothing held and clears.
TEST_F(RunWorldTest, LatchesReleaseWithTheirButtons) {
    mlatch = swlatch = wblatch = firelatch = 1;
    pt::SetMouseButton(2, true);
    pt::SetKey(KeyV[ActSwitch], true);
    ReleaseLatches();
    EXPECT_EQ(mlatch, 0);
    EXPECT_EQ(swlatch, 1) << "the switch key is still held";
    EXPECT_EQ(wblatch, 0);
    EXPECT_EQ(firelatch, 1);
    pt::ReleaseAll();
    ReleaseLatches();
    EXPECT_EQ(swlatch, 0);
    EXPECT_EQ(firelatch, 0);
}

// The pointer to the opened chest must still match the front record after one removal and 50
// additions. So the furniture container must not move existing records as it shrinks or grows.
TEST_F(RunWorldTest, RecordReferencesStayValidWhenOtherRecordsGo) {
    furniture.push_back({100, 100, kind::ChestFirst, 9});
    furniture.push_back({101, 100, kind::ChestFirst, 10});
    pt::SetKey(KeyV[ActUse], true);
    FurnitureStep();  // the first chest opens; the second waits, a pop-up being open
    ASSERT_EQ(furnPutBack, &furniture.front());
    furniture.pop_back();
    for (int i = 0; i < 50; ++i) furniture.push_back({1, 1, 16, 0});
    EXPECT_EQ(furnPutBack, &furniture.front());
    EXPECT_EQ(furnPutBack->hasgot, 9);

    // The current monster is forgotten when it goes, not left pointing at a removed record.
    AddMonster(100, 100, 1, 8);
    MonsterStep();
    EXPECT_TRUE(baddies.empty());
    EXPECT_EQ(bad, nullptr);
}

// Each ParticleStep moves a particle by dx, dy and draws it; the particle is gone after the 51st
// step.
TEST_F(RunWorldTest, ParticlesMoveFadeAndGoAfterFiftyOneFrames) {
    struct Case {
        float dx, dy;
    };
    const Case cases[] = {{2, 0}, {0, -3}, {1.5f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        particles.clear();
        icle p;
        p.x = 100;
        p.y = 100;
        p.dx = c.dx;
        p.dy = c.dy;
        p.alp = 1;
        particles.push_back(p);
        int frames = 0;
        // The 100-frame bound stops the loop if a particle never goes, so the count check fails
        // instead of hanging.
        while (!particles.empty() && frames < 100) {
            pt::ClearDrawCalls();
            ParticleStep();
            ++frames;
            if (frames == 3) {
                // Moved by both parts of its velocity each frame, drawn where it is on the screen.
                ASSERT_EQ(particles.size(), 1u);
                EXPECT_FLOAT_EQ(particles.front().x, 100 + 3 * c.dx);
                EXPECT_FLOAT_EQ(particles.front().y, 100 + 3 * c.dy);
                ASSERT_EQ(Draws(bgfx), 1);
                const auto& d = pt::DrawCalls().back();
                // The screen position is truncated to int before the 4-pixel offset (8 × 0.5) is
                // added.
                EXPECT_FLOAT_EQ(d.x, static_cast<int>(100 + 3 * c.dx - scrx) + 8 * 0.5f);
                EXPECT_FLOAT_EQ(d.y, static_cast<int>(100 + 3 * c.dy - scry) + 8 * 0.5f);
            }
        }
        EXPECT_EQ(frames, 51);
    }
}

// A kind-16 piece in the player's cell comes first in the list. The chest after it still opens, so
// a piece with no use does not end the scan.
TEST_F(RunWorldTest, UseKeyGoesOnToTheNextPieceWhilePiecesBeforeItOpenNothing) {
    furniture.push_back({100, 100, 16, 0});
    furniture.push_back({101, 100, kind::ChestFirst, 12});
    pt::SetKey(KeyV[ActUse], true);
    FurnitureStep();
    EXPECT_EQ(Card[6], 12) << "the chest beside a piece of kind 16 still opens";
}

// FurnitureStep draws a kind-7 piece with its kind as the frame, at 2 × zoom. Two cells right
// gives x = 640 + 96 + 24; one cell up gives y = 480 − 48 + 24.
TEST_F(RunWorldTest, FurnitureCoversItsCellsAndTheStillPictureDrawsItAlike) {
    furniture.push_back({102, 99, 7, 0});
    // SetSize(1) leaves a wrong scale set before each draw, so the checks show both draws set
    // their own.
    SetSize(1);
    pt::ClearDrawCalls();
    FurnitureStep();
    ASSERT_EQ(Draws(fgfx), 1);
    const pt::DrawCall step = pt::DrawCalls().back();
    EXPECT_EQ(step.frame, 7);
    EXPECT_FLOAT_EQ(step.sx, 2 * zoom) << "a 32-pixel frame covers a whole cell";
    EXPECT_FLOAT_EQ(step.x, 640 + 2 * 48 + 24);
    EXPECT_FLOAT_EQ(step.y, 480 - 48 + 24);
    SetSize(1);
    pt::ClearDrawCalls();
    // DrawFurniture, the still picture's draw, must place the piece where FurnitureStep did.
    DrawFurniture();
    ASSERT_EQ(Draws(fgfx), 1);
    EXPECT_FLOAT_EQ(pt::DrawCalls().back().sx, step.sx);
    EXPECT_FLOAT_EQ(pt::DrawCalls().back().x, step.x);
    EXPECT_FLOAT_EQ(pt::DrawCalls().back().y, step.y);
}

// DrawParticles draws a particle at its place with frame n and alpha alp, without moving or fading
// it. A dx of 5 would show as movement if it stepped.
TEST_F(RunWorldTest, TheStillPictureDrawsParticlesWhereTheyAreWithTheirFade) {
    icle p;
    p.x = scrx + 200;
    p.y = scry + 100;
    p.dx = 5;
    p.n = 300;
    p.alp = 0.4f;
    particles.push_back(p);
    pt::ClearDrawCalls();
    DrawParticles();
    ASSERT_EQ(Draws(bgfx), 1);
    const pt::DrawCall& d = pt::DrawCalls().back();
    EXPECT_EQ(d.frame, 300);
    EXPECT_FLOAT_EQ(d.alpha, 0.4f);
    EXPECT_FLOAT_EQ(d.x, 200 + 4) << "a 16-pixel frame at half size, its corner at the particle";
    EXPECT_FLOAT_EQ(d.y, 100 + 4);
    EXPECT_FLOAT_EQ(particles.front().x, scrx + 200) << "not moved";
    EXPECT_FLOAT_EQ(particles.front().alp, 0.4f);

    // They count against the sprite budget, not the budget of the monsters and bullets.
    DrawMax[3] = 0;
    pt::ClearDrawCalls();
    DrawParticles();
    EXPECT_EQ(Draws(bgfx), 1);
    DrawMax[1] = 0;
    pt::ClearDrawCalls();
    DrawParticles();
    EXPECT_EQ(Draws(bgfx), 0);
}

// Walking moves 8 per frame, 16 with run; past 32 the player enters the next cell and the offset
// wraps by 64. The screen moves 0.75 pixels per unit: 5 frames right give 40, so px + 1, pox 40 −
// 64 = −24, psx 640 + 30 = 670.
TEST_F(RunWorldTest, WalkingMovesByTheSpeedAndPastHalfACellIntoTheNext) {
    struct Case {
        int action;
        bool run;
        int frames;
        int cellDx, cellDy, offset;  // the cell moved to and the offset on the axis walked
        int screen;                  // the player's screen position on that axis
    };
    // Running up 3 frames gives −48, past −32: py − 1, poy −48 + 64 = 16, psy 480 − 36 = 444.
    const Case cases[] = {
        {ActRight, false, 4, 0, 0, 32, 664},  {ActRight, false, 5, 1, 0, -24, 670},
        {ActLeft, false, 4, 0, 0, -32, 616},  {ActLeft, false, 5, -1, 0, 24, 610},
        {ActUp, false, 4, 0, 0, -32, 456},    {ActUp, true, 3, 0, -1, 16, 444},
        {ActDown, false, 4, 0, 0, 32, 504},   {ActDown, false, 5, 0, 1, -24, 510},
        {ActDown, true, 3, 0, 1, -16, 516},   {ActLeft, true, 2, 0, 0, -32, 616},
    };
    DrawMax[1] = 0;  // the player is drawn in its own budget
    for (const Case& c : cases) {
        PlaceAt(100, 100);
        pt::SetKey(KeyV[c.action], true);
        pt::SetKey(KeyV[ActRun], c.run);
        for (int i = 0; i < c.frames; ++i) {
            pt::ClearDrawCalls();
            // SpeedAndFloorClick runs before each step so the run key sets runspeed for that
            // frame.
            SpeedAndFloorClick();
            PlayerStep();
        }
        pt::ReleaseAll();
        const bool across = c.action == ActLeft || c.action == ActRight;
        const int sign = c.action == ActLeft || c.action == ActUp ? -1 : 1;
        EXPECT_EQ(px, 100 + c.cellDx) << c.action << " " << c.frames;
        EXPECT_EQ(py, 100 + c.cellDy) << c.action << " " << c.frames;
        EXPECT_EQ(across ? pox : poy, c.offset) << c.action << " " << c.frames;
        EXPECT_EQ(across ? poy : pox, 0);
        EXPECT_EQ(across ? psx : psy, c.screen) << c.action << " " << c.frames;
        EXPECT_EQ(across ? psy : psx, across ? 480 : 640);
        EXPECT_EQ(across ? facex : facey, 16 * sign);
        EXPECT_EQ(across ? facey : facex, 0);
        // The body, then the facing mark pushed toward the way walked.
        const auto& calls = pt::DrawCalls();
        ASSERT_EQ(Draws(gfx), 2);
        EXPECT_EQ(calls[0].frame, 0);
        EXPECT_EQ(calls[1].frame, 1);
        // The facing mark sits 16 pixels from the body toward the walk, matching facex or facey.
        EXPECT_FLOAT_EQ(calls[1].x - calls[0].x, across ? 16 * sign : 0);
        EXPECT_FLOAT_EQ(calls[1].y - calls[0].y, across ? 0 : 16 * sign);
    }
    // The still picture draws the player the same, whatever was set before.
    SetCol(10, 20, 30, 0.5f);
    SetSize(3);
    pt::ClearDrawCalls();
    DrawPlayer();
    ASSERT_EQ(Draws(gfx), 2);
    for (const auto& d : pt::DrawCalls()) {
        EXPECT_EQ(d.r + d.g + d.b, 3 * 255);
        EXPECT_FLOAT_EQ(d.alpha, 1);
        EXPECT_FLOAT_EQ(d.sx, zoom);
    }
}

TEST_F(RunWorldTest, WallsAboveAndBelowStopThePlayerAndALeftoverOffsetIsCleared) {
    struct Case {
        int action, row, poy;
    };
    // Up is blocked on row 90 and down on row 110; each walks 8 from the other row.
    const Case cases[] = {{ActUp, 90, 0}, {ActDown, 110, 0}, {ActUp, 110, -8}, {ActDown, 90, 8}};
    for (const Case& c : cases) {
        PlaceAt(100, c.row);
        pt::SetKey(KeyV[c.action], true);
        PlayerStep();
        pt::ReleaseAll();
        EXPECT_EQ(poy, c.poy) << c.action << " on row " << c.row;
    }
    // Offsets left over from walking along the wall are cleared with no key held.
    PlaceAt(110, 110);
    pox = 20;
    poy = 20;
    PlayerStep();
    EXPECT_EQ(pox, 0);
    EXPECT_EQ(poy, 0);
    PlaceAt(90, 90);
    pox = -20;
    poy = -20;
    PlayerStep();
    EXPECT_EQ(pox, 0);
    EXPECT_EQ(poy, 0);
}

// The arrow is drawn an eighth of the world distance from x 640, y 480. The distance is 64 per
// cell less the player's offset, and rotation is measured clockwise from up.
TEST_F(RunWorldTest, ArrowPointsFromTheScreenCentreTowardTheExitAtAnEighthOfItsDistance) {
    struct Case {
        int exitX, exitY, poy;
        float x, y, rotation;
    };
    // Traced: the first exit is 4 × 64 − 16 = 240 below; an eighth is 30, so y = 510 and rotation
    // is 180. The second is 192 left and 256 up, 320 off, giving 616, 448 and −36.87 degrees.
    const Case cases[] = {{100, 104, 16, 640, 510, 180},  // below, 240 pixels off
                          {97, 96, 0, 616, 448, -36.8699f}};  // up and to the left, 320 off
    plevel = 4;
    for (const Case& c : cases) {
        PlaceAt(100, 100);
        poy = c.poy;
        exitx = c.exitX;
        exity = c.exitY;
        exitseen = 0;
        pt::ClearDrawCalls();
        TargetArrow();
        ASSERT_EQ(Draws(gfx), 1);
        const auto& d = pt::DrawCalls().back();
        EXPECT_NEAR(d.x, c.x, 0.01) << c.exitX << "," << c.exitY;
        EXPECT_NEAR(d.y, c.y, 0.01) << c.exitX << "," << c.exitY;
        // remainder compares angles modulo 360, so a rotation given as 323.13 also passes.
        EXPECT_NEAR(std::remainder(d.rotation - c.rotation, 360.0), 0, 0.01);
    }
}

// Card[6] is reset each pass so the bookcase's own pop-up does not block the next use. Sixty tries
// leave little chance of one gain never appearing.
TEST_F(RunWorldTest, ABookcaseGivesFiveTenOrFifteenExperience) {
    furniture.push_back({101, 100, kind::BookcaseFirst, 0});
    pt::SetKey(KeyV[ActUse], true);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        Card[6] = 0;
        FurnitureStep();
        seen.insert(bookexp);
    }
    EXPECT_EQ(seen, (std::set<int>{5, 10, 15}));
}

// ResetRun then StartRunState must clear a weNewload and a psx, psy left from the previous run,
// and draw bghue in [0, 255).
TEST_F(RunWorldTest, ARunStartsWithTheWeaponReadyAndABackgroundHueOfItsOwn) {
    std::set<int> hues;
    for (int i = 0; i < 8; ++i) {
        weNewload = 50;  // a blast still reloading when the last run ended
        psx = 500;       // and the player drawn where that run left it
        psy = 300;
        ResetRun();
        StartRunState();
        EXPECT_EQ(weNewload, 0);
        EXPECT_EQ(psx, 0) << "the first frame's contact tests use the screen's corner";
        EXPECT_EQ(psy, 0);
        EXPECT_GE(bghue, 0);
        EXPECT_LT(bghue, 255);
        hues.insert(static_cast<int>(bghue));
    }
    // Only two or more distinct whole hues among eight runs are required, so chance repeats are
    // allowed.
    EXPECT_GT(hues.size(), 1u) << "the hue is drawn anew for every run";
}

// In RunFrame each layer is found by its first draw, the floor by its last, and each must come
// before the next, from floor to particle.
TEST_F(RunWorldTest, TheFrameDrawsItsLayersFromTheFloorUpToTheParticles) {
    furniture.push_back({103, 100, kind::ChestFirst, 9});
    furniture.push_back({300, 300, kind::ExitTarget, 0});  // off screen: the arrow shows
    plevel = 4;
    AddMonster(100, 104, 2, 8);
    AddBullet(97, 100, 1, 1);
    weapons.push_back({.pos = 1, .element = 1, .style = 1});
    weapons.push_back({.pos = 2, .element = 2, .style = 2});
    // Card[1] = 30 makes the card bar draw gfx frame 30, which the order check looks for.
    Card[1] = 30;
    Card[6] = 3;  // the book screen
    // The spark uses bgfx frame 1900, which keeps it apart from the monster's bgfx frames.
    AddSpark(300, 300, 1900);
    aimx = scrx + 160;  // the camera glides in this frame
    pt::ClearDrawCalls();
    RunFrame();
    const auto& calls = pt::DrawCalls();
    auto first = [&](const std::function<bool(const pt::DrawCall&)>& is) {
        for (size_t k = 0; k < calls.size(); ++k)
            if (is(calls[k])) return static_cast<int>(k);
        return -1;
    };
    auto last = [&](const std::function<bool(const pt::DrawCall&)>& is) {
        for (size_t k = calls.size(); k-- > 0;)
            if (is(calls[k])) return static_cast<int>(k);
        return -1;
    };
    auto image = [](int handle, int frame) {
        return [=](const pt::DrawCall& d) {
            return d.kind == pt::DrawKind::Image && d.handle == handle && (frame < 0 || d.frame == frame);
        };
    };
    auto text = [](const std::string& s) {
        return [=](const pt::DrawCall& d) { return d.kind == pt::DrawKind::Text && d.text == s; };
    };
    // Floor cells draw with bga or bgb; taking the last one keeps every floor draw below the first
    // piece.
    const int floor = last([&](const pt::DrawCall& d) { return image(bga, -1)(d) || image(bgb, -1)(d); });
    const int piece = first(image(fgfx, -1));
    const int monster = first([&](const pt::DrawCall& d) { return image(bgfx, -1)(d) && d.frame != 1900; });
    const int bullet = first(image(gfx, 12));
    const int player = first(image(gfx, 0));
    const int arrow = first(image(gfx, 23));
    // The HUD bar is found as the rectangle 514 wide, which sets it apart from the monster's
    // 64-wide health bar.
    const int hudBar = first([](const pt::DrawCall& d) { return d.kind == pt::DrawKind::Rect && d.w == 514; });
    const int weaponBar = first(image(gfx, 8));
    const int level = first(text("Level 4 (25)"));
    const int health = first(text("Health 20"));
    const int cardBar = first(image(gfx, 30));
    const int popup = first(text("You Found a Book!"));
    const int particle = first(image(bgfx, 1900));
    const int order[] = {floor, piece, monster, bullet, player, arrow, hudBar, weaponBar,
                         level, health, cardBar, popup, particle};
    for (int k = 0; k < 13; ++k) EXPECT_GE(order[k], 0) << "layer " << k << " drawn";
    for (int k = 1; k < 13; ++k) EXPECT_LT(order[k - 1], order[k]) << "layer " << k - 1 << " under layer " << k;

    // Pieces, bullets and the player in their own colours at their own scales, whatever the step
    // before them left set.
    struct Look {
        int at;
        float scale;
    };
    // Each checked draw must be white with alpha 1 at its own scale: pieces at 2 × zoom, the
    // bullet and the player at zoom.
    for (const Look& l : {Look{piece, 2 * zoom}, Look{bullet, zoom}, Look{player, zoom}}) {
        const pt::DrawCall& d = calls[l.at];
        EXPECT_EQ(d.r + d.g + d.b, 3 * 255) << l.at;
        EXPECT_FLOAT_EQ(d.alpha, 1) << l.at;
        EXPECT_FLOAT_EQ(d.sx, l.scale) << l.at;
    }

    // The chest lies on its own floor cell, both drawn after the camera's glide.
    const int cell = first([&](const pt::DrawCall& d) {
        return image(bgb, (7 * 103 + 100) % 64)(d) && d.y == calls[piece].y;
    });
    ASSERT_GE(cell, 0);
    EXPECT_FLOAT_EQ(calls[cell].x, calls[piece].x);
}

// At health 0 as well as below it, RunFrame ends the run, clamps health to 0 and still draws
// "Health 0".
TEST_F(RunWorldTest, HealthReachingZeroEndsTheRunAndTheLastFrameShowsZero) {
    for (int health : {0, -2}) {
        phealth = health;
        runend = 0;
        pt::ClearDrawCalls();
        RunFrame();
        EXPECT_EQ(runend, 1) << health;
        EXPECT_EQ(phealth, 0);
        bool shown = false;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && d.text == "Health 0") shown = true;
        EXPECT_TRUE(shown) << health;
    }
}

// Firing while walking right, the bullet starts at 664 + scrx, while psx has already moved 8 ×
// 0.75 = 6, to 646.
TEST_F(RunWorldTest, AShotLeavesFromWhereThePlayerWasDrawnAndIsTestedAtItsStart) {
    // Walking right and firing left at a monster just behind the player's centre.
    weapons.push_back({.pos = 1, .element = 2, .style = 1});
    // DeriveWeapon and FillSlots ready the single weapon before fire is pressed.
    DeriveWeapon(weapons.front());
    FillSlots();
    // The mouse is left of the player, so the bullet flies left, against the walk.
    mx = 300;
    my = 504;
    pt::SetKey(KeyV[ActRight], true);
    pt::SetKey(KeyV[ActFire], true);
    RunFrame();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_FLOAT_EQ(bullets.front().x, 664 + scrx) << "the centre of the player as drawn before this frame's step";
    EXPECT_EQ(psx, 646);

    // A monster just within reach behind the new bullet, which flies left: hit before it first moves.
    pt::ReleaseAll();
    AddMonster(101, 100, 1, 8).ox = -4;  // its centre 45 units right of the bullet's start
    pt::ClearChannelCalls();
    // Hit effect 6 in this next frame shows the bullet's start position is tested against the
    // monster before the bullet moves.
    RunFrame();
    EXPECT_EQ(Played(6), 1) << "hit";
}

// BackgroundStep first issues a Cls, then moves GradR, GradG and GradB from 0 toward the target
// for hue 100.
TEST_F(RunWorldTest, TheBackgroundIsClearedThenEasesTowardTheHuesColour) {
    GradR = GradG = GradB = 0;
    bghue = 100;
    pt::ClearDrawCalls();
    BackgroundStep();
    ASSERT_FALSE(pt::DrawCalls().empty());
    EXPECT_EQ(pt::DrawCalls().front().kind, pt::DrawKind::Cls);
    EXPECT_GT(GradR + GradG + GradB, 0.0f) << "the shown colour moves toward the target";
}

// Raw kinds at each range's ends: 0–3 copy hasgot 7 into Card[6], 4–9 give pop-up 2, 10–15 pop-up
// 3, 16 nothing, 17–28 pop-up 1, and 29 ends the run.
TEST_F(RunWorldTest, EveryKindAtEitherEndOfItsRangeHasItsUse) {
    struct Case {
        int kind, card6, runend;
    };
    const Case cases[] = {{0, 7, 0},  {3, 7, 0},  {4, 2, 0},  {9, 2, 0},  {10, 3, 0},
                          {15, 3, 0}, {16, 0, 0}, {17, 1, 0}, {28, 1, 0}, {29, 0, 1}};
    pt::SetKey(KeyV[ActUse], true);
    for (const Case& c : cases) {
        furniture.clear();
        // The piece is one cell below, a straight neighbour, and holds 7 so the chest kinds show
        // as Card[6] 7.
        furniture.push_back({100, 101, c.kind, 7});
        Card[6] = 0;
        runend = 0;
        FurnitureStep();
        EXPECT_EQ(Card[6], c.card6) << "kind " << c.kind;
        EXPECT_EQ(runend, c.runend) << "kind " << c.kind;
    }
}

}  // namespace

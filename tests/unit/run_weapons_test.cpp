// Weapons on small fixtures: the derivation table, level gates, the bullets of each style, orbit
// and homing, wall hits, slot fill, switching and the digit keys.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/key_codes.h"
#include "game/weapon_icons.h"
#include "platform/runtime.h"
#include "run_fixture.h"

namespace {

namespace pt = plat::test;

// Builds on the room fixture: each test sets the weapon, mouse, keys and bullet lists by hand,
// runs one step of the game, and checks the global values and the draw and channel calls it
// leaves.
class RunWeaponsTest : public runtest::RunRoomTest {
protected:

    // Builds a weapon record for slot pos. The add-on goes into the record's x field, which
    // DeriveWeapon hands on as weX, as the first test checks.
    static pon Weapon(int pos, int element, int style, int addon) {
        pon w;
        w.pos = pos;
        w.element = element;
        w.style = style;
        w.x = addon;
        return w;
    }

    // Direction of a bullet's flight in the aim's degrees (0 down the screen, −90 right).
    static double Direction(const let& b) { return plat::ATan2Deg(-b.xg, b.yg); }
};

// Each row gives style, add-on, speed, damage and reload. With add-on 0, style 6 has no speed,
// damage 4 and reload 90, while styles 0 and 9 fall back to the same values as style 1. The add-on
// rows fit this reading: add-on 1 doubles speed (2 to 4, and style 6 stays 0), add-on 2 doubles
// damage (2 to 4), and add-on 3 halves reload with whole-number division (15 to 7, 10 to 5, 90 to
// 45).
TEST_F(RunWeaponsTest, StyleAndAddOnGiveSpeedDamageAndReload) {
    struct Case {
        int style, addon, speed, damage, reload;
    };
    const Case cases[] = {{1, 0, 2, 1, 15}, {2, 0, 2, 1, 15}, {3, 0, 3, 1, 10}, {4, 0, 2, 1, 15},
                          {5, 0, 3, 2, 15}, {6, 0, 0, 4, 90}, {7, 0, 4, 2, 90}, {0, 0, 2, 1, 15},
                          {9, 0, 2, 1, 15}, {1, 1, 4, 1, 15}, {5, 2, 3, 4, 15}, {1, 3, 2, 1, 7},
                          {3, 3, 3, 1, 5},  {7, 3, 4, 2, 45}, {6, 1, 0, 4, 90}};
    for (const Case& c : cases) {
        DeriveWeapon(Weapon(1, 3, c.style, c.addon));
        EXPECT_EQ(weSpeed, c.speed) << c.style << "/" << c.addon;
        EXPECT_EQ(weDamage, c.damage) << c.style << "/" << c.addon;
        EXPECT_EQ(weReload, c.reload) << c.style << "/" << c.addon;
        EXPECT_EQ(weElement, 3);
        EXPECT_EQ(weStyle, c.style);
        EXPECT_EQ(weX, c.addon);
    }
}

// Read from the pairs: styles 1 to 3 are open at level 0, and styles 4, 5, 6 and 7 first open at
// 3, 5, 6 and 7. Add-ons 1, 2 and 3 ask for levels 2, 4 and 8, and a weapon with both needs the
// higher of the two (7/3 is refused at 7 and allowed at 8).
TEST_F(RunWeaponsTest, LevelGates) {
    struct Case {
        int style, addon, level;
        bool allowed;
    };
    const Case cases[] = {{1, 0, 0, true},  {3, 0, 0, true},  {4, 0, 2, false}, {4, 0, 3, true},
                          {5, 0, 4, false}, {5, 0, 5, true},  {6, 0, 5, false}, {6, 0, 6, true},
                          {7, 0, 6, false}, {7, 0, 7, true},  {1, 1, 1, false}, {1, 1, 2, true},
                          {1, 2, 3, false}, {1, 2, 4, true},  {1, 3, 7, false}, {1, 3, 8, true},
                          {7, 3, 7, false}, {7, 3, 8, true}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelAllows(c.style, c.addon, c.level), c.allowed) << c.style << "/" << c.addon << " at " << c.level;
}

// Style 4 needs level 3, so at level 2 the shot is refused with sound 7 instead of the shot sound
// 8, yet the reload of 15 is still set. Fourteen more steps count it down silently, and the
// fifteenth step finds it at zero and refuses again.
TEST_F(RunWeaponsTest, ARefusedShotPlaysItsSoundAndStillWaitsTheReload) {
    DeriveWeapon(Weapon(1, 1, 4, 0));
    plevel = 2;
    pt::SetKey(KeyV[ActFire], true);
    FireStep();
    EXPECT_TRUE(bullets.empty());
    EXPECT_EQ(Played(7), 1);
    EXPECT_EQ(Played(8), 0);
    EXPECT_EQ(weNewload, 15);
    for (int i = 0; i < 14; ++i) FireStep();
    EXPECT_EQ(Played(7), 1) << "nothing more until the reload has run out";
    FireStep();
    EXPECT_EQ(Played(7), 2);

    // Level 3 lets the same three-way style fire; the reload is cleared by hand so this step can
    // shoot at once.
    plevel = 3;
    weNewload = 0;
    // The player's sprite is 48 wide, so psx + 24 is its centre column and the aim points straight
    // down.
    mx = psx + 24;
    my = psy + 24 + 100;  // straight below the player's centre: angle 0
    FireStep();
    ASSERT_EQ(bullets.size(), 3u);
    std::vector<double> d;
    for (const let& b : bullets) d.push_back(Direction(b));
    EXPECT_NEAR(d[0], -25, 1e-3);
    EXPECT_NEAR(d[1], 0, 1e-3);
    EXPECT_NEAR(d[2], 25, 1e-3);
    // A shot that leaves sets firelatch to 1.
    EXPECT_EQ(firelatch, 1);
    EXPECT_EQ(Played(8), 1);
}

// The trigger is checked against Card[6]: at 2 the right button fires nothing, and at 4 the same
// step fires one bullet.
TEST_F(RunWeaponsTest, TriggerWaitsWhileAPopupOtherThanTheLevelNoticeIsOpen) {
    DeriveWeapon(Weapon(1, 1, 1, 0));
    pt::SetMouseButton(2, true);
    Card[6] = 2;
    FireStep();
    EXPECT_TRUE(bullets.empty());
    Card[6] = 4;
    FireStep();
    EXPECT_EQ(bullets.size(), 1u);
    pt::SetMouseButton(2, false);
    pt::SetMouseButton(1, true);  // the left button fires too, wherever the mouse is
    // The reload from the shot above is cleared, so only the left button decides whether the next
    // step fires.
    weNewload = 0;
    mx = 640;
    my = 930;
    FireStep();
    EXPECT_EQ(bullets.size(), 2u);
}

// Directions are offsets from an aim of 30 degrees. Style 2 fires two shots that are not
// symmetric, style 7 fires sixteen shots 22.5 apart, and styles 0 and 8 fire none.
TEST_F(RunWeaponsTest, EachStyleMakesItsBullets) {
    struct Case {
        int style;
        std::vector<double> directions;  // relative to the aim
    };
    const std::vector<Case> cases = {
        {1, {0}}, {2, {-15, 25}}, {3, {0}}, {4, {-25, 0, 25}}, {5, {0}},
        {7, {0, 22.5, 45, 67.5, 90, 112.5, 135, 157.5, 180, 202.5, 225, 247.5, 270, 292.5, 315, 337.5}},
        {0, {}}, {8, {}}};
    const float aim = 30;
    for (const Case& c : cases) {
        bullets.clear();
        DeriveWeapon(Weapon(1, 2, c.style, 0));
        // Add spawns the current weapon's bullets at the player's place, with element 2 and the
        // given aim.
        Add(psx, psy, 2, aim);
        ASSERT_EQ(bullets.size(), c.directions.size()) << "style " << c.style;
        size_t k = 0;
        for (const let& b : bullets) {
            // std::remainder folds an angle into (-180, 180]; for example, 30 + 337.5 = 367.5
            // becomes 7.5, so directions past a full turn still compare.
            const double want = std::remainder(aim + c.directions[k++], 360.0);
            EXPECT_NEAR(std::remainder(Direction(b) - want, 360.0), 0, 1e-3) << "style " << c.style;
            // The speed in the table is scaled by four into pixels per step, so style 3's speed of
            // 3 gives a velocity of length 12.
            EXPECT_NEAR(std::hypot(b.xg, b.yg), weSpeed * 4, 1e-4);
            EXPECT_FLOAT_EQ(b.x, psx + 24 + scrx);
            EXPECT_FLOAT_EQ(b.y, psy + 24 + scry);
            EXPECT_EQ(b.t, 120);
            EXPECT_EQ(b.n, 2);
            EXPECT_EQ(b.p, weDamage);
            // Only style 5 starts on path 1, the path the homing test below steers.
            EXPECT_EQ(b.path, c.style == 5 ? 1 : 0);
            EXPECT_GE(b.r, 0);
            EXPECT_LT(b.r, 360);
            EXPECT_GE(b.rg, 8);
            EXPECT_LT(b.rg, 32);
        }
    }
}

// Style 6 does not fly off. It stands as nine bullets 16 apart straight above the player's centre,
// each tagged with its ring as a negative path.
TEST_F(RunWeaponsTest, SweepStartsStraightAboveAndCirclesThePlayer) {
    DeriveWeapon(Weapon(1, 1, 6, 0));
    Add(psx, psy, 1, 77);
    ASSERT_EQ(bullets.size(), 9u);
    int k = 1;
    for (const let& b : bullets) {
        EXPECT_NEAR(b.x, psx + 24 + scrx, 1e-3);
        EXPECT_NEAR(b.y, psy + 24 + scry - 16 * k, 1e-3);
        EXPECT_EQ(b.path, -k);
        EXPECT_EQ(b.spin, 180);
        EXPECT_EQ(b.t, 90);
        ++k;
    }
    // The rings are placed each step from the player's current centre, not from where they
    // started.
    psx += 10;  // the player walks: the bar follows
    BulletStep();
    const let& outer = bullets.back();
    // Spin goes from 180 to 188 in one step. The outer ring, at 16 × 9 = 144, sits at the rotated
    // offset (−sin, cos) × 144 from the new centre.
    EXPECT_EQ(outer.spin, 188);
    EXPECT_NEAR(outer.x, psx + 24 - plat::SinDeg(188) * 144 + scrx, 1e-2);
    EXPECT_NEAR(outer.y, psy + 24 + plat::CosDeg(188) * 144 + scry, 1e-2);
    int frames = 1;
    while (!bullets.empty() && frames < 200) {
        BulletStep();
        ++frames;
    }
    // frames counts every BulletStep, the first one included, so a life of 90 leaves the bar gone
    // after the 91st step.
    EXPECT_EQ(frames, 91);
}

// Element codes 1 to 4 fire one bullet of that element. Codes 9 to 14 fire pairs in the order 9
// {1,2}, 10 {1,3}, 11 {1,4}, 12 {2,3}, 13 {2,4} and 14 {3,4]. Codes 0 and 5 fire none, yet they
// still sound and reload.
TEST_F(RunWeaponsTest, PairCodesFireBothElementsAndABlastOfCodeNineMakesThirtyTwo) {
    struct Case {
        int code;
        std::vector<int> elements;
    };
    const std::vector<Case> cases = {{1, {1}},    {4, {4}},    {9, {1, 2}},  {10, {1, 3}}, {11, {1, 4}},
                                     {12, {2, 3}}, {13, {2, 4}}, {14, {3, 4}}, {0, {}},      {5, {}}};
    // Level 10 opens every style and add-on, so no case is refused on level.
    plevel = 10;
    pt::SetKey(KeyV[ActFire], true);
    for (const Case& c : cases) {
        bullets.clear();
        pt::ClearChannelCalls();
        DeriveWeapon(Weapon(1, c.code, 1, 0));
        weNewload = 0;
        FireStep();
        std::vector<int> got;
        for (const let& b : bullets) got.push_back(b.n);
        EXPECT_EQ(got, c.elements) << "code " << c.code;
        EXPECT_EQ(Played(8), 1) << "the shot sounds even with nothing to fire";
        EXPECT_EQ(weNewload, 15);
    }
    bullets.clear();
    DeriveWeapon(Weapon(1, 9, 7, 0));
    weNewload = 0;
    FireStep();
    // Style 7's sixteen directions times code 9's two elements give 32 bullets.
    EXPECT_EQ(bullets.size(), 32u);
}

// Each case puts one path-1 bullet in a room of monsters and checks its velocity after one step.
// Each axis moves by 0.25 toward the target.
TEST_F(RunWeaponsTest, HomingSteersTowardTheNearestMonsterOrTheFixedPointWithNone) {
    struct Monster {
        int x, y, dead;
    };
    struct Case {
        const char* what;
        float cellX, cellY;  // the bullet's place in cells
        float xg, yg;
        std::vector<Monster> monsters;
        float wantXg, wantYg;
    };
    // A bullet in cell (100, 100) has its centre at (4824, 4824); a monster's target point is the
    // top-left corner of its cell, 48 a cell.
    const std::vector<Case> cases = {
        {"none: (1000, 1000) lies up and left; clamped", 100.5f, 100.5f, -5.9f, -1, {}, -6, -1.25f},
        {"none: (1000, 1000) lies down and right; clamped", 10.5f, 10.5f, 5.9f, 1, {}, 6, 1.25f},
        {"right and below", 100.5f, 100.5f, 0, 0, {{103, 102, 0}}, 0.25f, 0.25f},
        {"left and above", 100.5f, 100.5f, 0, 0, {{97, 98, 0}}, -0.25f, -0.25f},
        {"a corpse is a target too", 100.5f, 100.5f, 0, 0, {{103, 102, 1}}, 0.25f, 0.25f},
        {"so is a monster far off the screen", 100.5f, 100.5f, 0, 0, {{160, 170, 0}}, 0.25f, 0.25f},
        // (103, 100) lies 2 + 0 whole cells away, (102, 102) 1 + 1: squared, 4 and 2.
        {"nearest by squared cells", 100.5f, 100.5f, 0, 0, {{103, 100, 0}, {102, 102, 0}}, 0.25f, 0.25f},
        {"the first of equals, right", 100.5f, 100.5f, 0, 0, {{102, 102, 0}, {99, 102, 0}}, 0.25f, 0.25f},
        {"the first of equals, left", 100.5f, 100.5f, 0, 0, {{99, 102, 0}, {102, 102, 0}}, -0.25f, 0.25f},
        // From 100.9 cells, 99 lies -1.9 and 102 lies 1.1 away: both one whole cell, so the first wins.
        {"whole cells", 100.9f, 100.5f, 0, 0, {{99, 103, 0}, {102, 103, 0}}, -0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bullets.clear();
        baddies.clear();
        // The bullet is made at cell (0, 0) and then moved; its x and y are set in pixels from the
        // case's cells, 48 a cell.
        let& b = AddBullet(0, 0, 1, 1);
        b.x = c.cellX * 48;
        b.y = c.cellY * 48;
        b.path = 1;
        b.xg = c.xg;
        b.yg = c.yg;
        // The fifth argument is the case's dead flag, so a corpse is added like any other monster.
        for (const Monster& m : c.monsters) AddMonster(m.x, m.y, 1, 8, m.dead);
        BulletStep();
        ASSERT_EQ(bullets.size(), 1u);
        EXPECT_FLOAT_EQ(b.xg, c.wantXg);
        EXPECT_FLOAT_EQ(b.yg, c.wantYg);
    }
}

// Each step adds xg and yg to the position, adds rg to the rotation r, and takes one from the life
// t, so three steps from 120 leave 117.
TEST_F(RunWeaponsTest, BulletsFlyByBothPartsOfTheirVelocityAndTurnByTheirSpin) {
    struct Case {
        float xg, yg, rg;
    };
    const Case cases[] = {{3, 0, 8}, {0, -4, 12}, {-2.5f, 1.5f, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xg << "," << c.yg << " spin " << c.rg);
        bullets.clear();
        let& b = AddBullet(100, 100, 2, 1);
        b.xg = c.xg;
        b.yg = c.yg;
        b.r = 40;
        b.rg = c.rg;
        const float x0 = b.x, y0 = b.y;
        for (int frame = 1; frame <= 3; ++frame) {
            // Draw calls are cleared before each step, so only the last frame's two draws are left
            // to check.
            pt::ClearDrawCalls();
            BulletStep();
        }
        ASSERT_EQ(bullets.size(), 1u);
        EXPECT_FLOAT_EQ(b.x, x0 + 3 * c.xg);
        EXPECT_FLOAT_EQ(b.y, y0 + 3 * c.yg);
        EXPECT_FLOAT_EQ(b.r, 40 + 3 * c.rg);
        EXPECT_EQ(b.t, 117);
        // The core and the glow, turned by the bullet's rotation, where it now is on the screen.
        ASSERT_EQ(Draws(gfx), 2);
        for (const auto& d : pt::DrawCalls()) {
            EXPECT_FLOAT_EQ(d.rotation, 40 + 3 * c.rg);
            // The expected place is the top-left corner, truncated to whole pixels in screen
            // space, plus 24 back to the centre.
            EXPECT_FLOAT_EQ(d.x, static_cast<int>(b.x - 24 - scrx) + 24);
            EXPECT_FLOAT_EQ(d.y, static_cast<int>(b.y - 24 - scry) + 24);
        }
    }
}

// AddBullet takes cells here. The room's border walls lie one cell beyond 90 and 110 on each side,
// and a velocity of 48 moves the bullet one whole cell into them in a single step.
TEST_F(RunWeaponsTest, WallsStopBulletsOnTheGridButNotBeyondIt) {
    struct Case {
        int x, y;
        float xg, yg;
    };
    const Case cases[] = {{110, 100, 48, 0}, {90, 100, -48, 0}, {100, 110, 0, 48}, {100, 90, 0, -48}};
    for (const Case& c : cases) {
        bullets.clear();
        let& b = AddBullet(c.x, c.y, 1, 1);
        b.xg = c.xg;  // into the wall around the room
        b.yg = c.yg;
        pt::ClearDrawCalls();
        BulletStep();
        EXPECT_TRUE(bullets.empty()) << c.x << "," << c.y;
        EXPECT_EQ(Draws(gfx), 2) << "still drawn in the frame it hits";
    }

    // Off the grid nothing stops it, and no cell outside is read.
    let& c = AddBullet(0, 0, 1, 1);
    // This place lies far outside the grid in both x and y; fifty steps of −10 only carry it
    // further out.
    c.x = -500;
    c.y = 30000;
    c.xg = -10;
    for (int i = 0; i < 50; ++i) BulletStep();
    EXPECT_EQ(bullets.size(), 1u);
}

// Slots run from 1 to 19. FillSlots keeps the records already there, in slots 1 and 12, and adds
// one for each empty slot.
TEST_F(RunWeaponsTest, SlotFillGivesEverySlotOneRecord) {
    weapons.push_back(Weapon(1, 1, 1, 0));
    weapons.push_back(Weapon(12, 2, 2, 0));
    FillSlots();
    std::vector<int> count(20, 0);
    for (const pon& w : weapons) count[w.pos]++;
    for (int slot = 1; slot <= 19; ++slot) EXPECT_EQ(count[slot], 1) << slot;
    EXPECT_EQ(weapons.size(), 19u);
    // HasWeapon marks slot 12, which held a weapon before the fill, but not slot 3, which the fill
    // created.
    EXPECT_EQ(HasWeapon[12], 1);
    EXPECT_EQ(HasWeapon[3], 0);
    // A second fill finds every slot taken and adds nothing.
    FillSlots();
    EXPECT_EQ(weapons.size(), 19u);
}

// The front record is the firing weapon and the back record is the switch weapon. A switch swaps
// their slot numbers and clears the reload.
TEST_F(RunWeaponsTest, SwitchSwapsOnceAndTheSwitchFrameKeepsTheOldWeapon) {
    weapons.push_back(Weapon(1, 1, 1, 0));
    weapons.push_back(Weapon(2, 2, 3, 0));
    WeaponBar();
    EXPECT_EQ(weStyle, 1);
    weNewload = 9;
    pt::SetKey(KeyV[ActSwitch], true);
    WeaponBar();
    EXPECT_EQ(weapons.front().pos, 2);
    EXPECT_EQ(weapons.back().pos, 1);
    EXPECT_EQ(weNewload, 0) << "the weapon switched in is ready";
    // The derived values are copied before the swap in the same call, so they only follow the new
    // front weapon on the next WeaponBar.
    EXPECT_EQ(weStyle, 1) << "the switch frame still derives from the weapon switched out";
    EXPECT_EQ(weElement, 1);
    EXPECT_EQ(mlatch, 1);
    WeaponBar();  // key still held: no second switch
    EXPECT_EQ(weapons.back().pos, 1);
    EXPECT_EQ(weStyle, 3);
    EXPECT_EQ(weElement, 2);
    pt::SetKey(KeyV[ActSwitch], false);
    // Releasing the key alone is not enough: the latches must be cleared before a second press can
    // switch back.
    ReleaseLatches();
    pt::SetKey(KeyV[ActSwitch], true);
    WeaponBar();
    EXPECT_EQ(weapons.front().pos, 1);

    // A click on the switch area switches too.
    pt::ReleaseAll();
    ReleaseLatches();
    // (440, 920) lies 200 left of and 40 above the corner of a 640 × 960 screen.
    mx = 640 - 200;
    my = 960 - 40;
    pt::SetMouseButton(1, true);
    WeaponBar();
    EXPECT_EQ(weapons.front().pos, 2);
}

TEST_F(RunWeaponsTest, DigitKeysSetTheStyleAndStepTheElement) {
    weapons.push_back(Weapon(1, 1, 1, 0));
    // Digit 6 writes style 6 into the front record, and the same call derives from it.
    pt::SetKey(vk::Digit0 + 6, true);
    WeaponBar();
    EXPECT_EQ(weapons.front().style, 6);
    EXPECT_EQ(weStyle, 6);
    pt::ReleaseAll();
    // Each press of digit 8 steps the element through 1, 2, 3, 4, then the pair codes 9 to 14, and
    // wraps back to 1.
    const int steps[] = {2, 3, 4, 9, 10, 11, 12, 13, 14, 1};
    for (int want : steps) {
        pt::PressKey(vk::Digit0 + 8);
        WeaponBar();
        pt::ReleaseKey(vk::Digit0 + 8);
        EXPECT_EQ(weapons.front().element, want);
    }
    // While swlatch is set, the press is ignored, and clearing it later does not replay the press.
    swlatch = 1;
    pt::PressKey(vk::Digit0 + 8);
    WeaponBar();
    EXPECT_EQ(weapons.front().element, 1) << "not while the switch latch is held";
    swlatch = 0;
    WeaponBar();
    EXPECT_EQ(weapons.front().element, 1) << "the press was not kept for later";
}

// Event type N plays sound N + 1. Types 1, 2 and 4 add 8 particles, type 3 adds 16, type 5 adds 4,
// and types 6 to 8 add none.
TEST_F(RunWeaponsTest, EventsPlayTheirEffectAndAddTheirBurst) {
    struct Case {
        int type, particles;
    };
    const Case cases[] = {{1, 8}, {2, 8}, {3, 16}, {4, 8}, {5, 4}, {6, 0}, {7, 0}, {8, 0}};
    for (const Case& c : cases) {
        particles.clear();
        pt::ClearChannelCalls();
        event(c.type, 100, 200, 2);
        EXPECT_EQ(Played(c.type + 1), 1) << c.type;
        ASSERT_EQ(static_cast<int>(particles.size()), c.particles) << c.type;
        for (const icle& p : particles) {
            EXPECT_FLOAT_EQ(p.alp, 1);
            if (c.type != 2) {
                // All bursts except type 2 start at the event's x plus the scroll, truncated to
                // whole pixels, with a speed between 18 and 36.
                EXPECT_FLOAT_EQ(p.x, static_cast<int>(100 + scrx));
                const double speed = std::hypot(p.dx, p.dy);
                EXPECT_TRUE(speed > 17.9 && speed < 36.1) << speed;
            }
            // For types 3 and up, n lies between 160 and 160 + 474.
            if (c.type >= 3) {
                EXPECT_GE(p.n, 160);
                EXPECT_LE(p.n, 474 + 160);
            }
        }
    }
}

// (100, 50) from the centre gives −63.43 degrees. The test expects −63, so the aim is cut to whole
// degrees before the bullet is made.
TEST_F(RunWeaponsTest, AShotLeavesThePlayersCentreTowardTheMouseInWholeDegrees) {
    DeriveWeapon(Weapon(1, 1, 1, 0));
    PlaceAt(100, 100, 600, 400);  // the player's centre at (624, 424)
    pt::SetKey(KeyV[ActFire], true);
    struct Case {
        int dx, dy;  // the mouse from the player's centre
        double direction;
    };
    const Case cases[] = {{100, 0, -90}, {-100, 0, 90}, {0, -100, 180}, {0, 100, 0}, {100, 50, -63}};
    std::set<float> turns;
    for (const Case& c : cases) {
        bullets.clear();
        weNewload = 0;
        mx = 624 + c.dx;
        my = 424 + c.dy;
        FireStep();
        ASSERT_EQ(bullets.size(), 1u);
        const let& b = bullets.front();
        EXPECT_NEAR(std::remainder(Direction(b) - c.direction, 360.0), 0, 1e-3) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(b.x, 624 + scrx);
        EXPECT_FLOAT_EQ(b.y, 424 + scry);
        // Rotations go into a set, so identical starting turns would collapse to one entry.
        turns.insert(b.r);
    }
    EXPECT_GT(turns.size(), 1u) << "each bullet starts at a turn of its own";
}

// The firing weapon's three icons sit in one row at full alpha, and the switch weapon's row lies
// 35 below at alpha 0.7.
TEST_F(RunWeaponsTest, WeaponBarShowsTheFiringWeaponAboveAndTheSwitchWeaponFainterBelow) {
    weapons.push_back(Weapon(1, 3, 5, 2));
    weapons.push_back(Weapon(2, 10, 2, 0));
    pt::ClearDrawCalls();
    WeaponBar();
    std::vector<pt::DrawCall> icons;
    for (const auto& d : pt::DrawCalls())
        if (d.kind == pt::DrawKind::Image && d.handle == gfx) icons.push_back(d);
    ASSERT_EQ(icons.size(), 6u);
    // Element 3 + 7 = 10, style 5 + 23 = 28 and add-on 2 + 48 = 50; below, element 10 + 7 = 17,
    // style 2 + 23 = 25 and add-on 0 + 48 = 48.
    const int frames[] = {10, 28, 50, 17, 25, 48};  // element + 7, style + 23, add-on + 48
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(icons[k].frame, frames[k]) << k;
        EXPECT_FLOAT_EQ(icons[k].y, icons[k < 3 ? 0 : 3].y) << "one row a weapon";
        EXPECT_FLOAT_EQ(icons[k].alpha, k < 3 ? 1.0f : 0.7f) << k;
    }
    EXPECT_FLOAT_EQ(icons[3].y - icons[0].y, 35) << "the switch weapon's row is below";
    EXPECT_LT(icons[0].x, icons[1].x);
    EXPECT_LT(icons[1].x, icons[2].x);
    EXPECT_FLOAT_EQ(icons[3].x, icons[0].x);
}

// In these cases, element icons exist for codes 1 to 4 and 9 to 14 (code + 7), style icons for 1
// to 7 (code + 23), and add-on icons for 1 to 3 (code + 48). Any other code gives 0.
TEST_F(RunWeaponsTest, PartIconsShowOnlyCodesThatNameAPart) {
    struct Case {
        int code, element, style, addOn;
    };
    const Case cases[] = {{0, 0, 0, 0},   {1, 8, 24, 49},  {3, 10, 26, 51}, {4, 11, 27, 0}, {5, 0, 28, 0},
                          {7, 0, 30, 0},  {8, 0, 0, 0},    {9, 16, 0, 0},   {14, 21, 0, 0}, {15, 0, 0, 0},
                          {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ElementIcon(c.code), c.element) << c.code;
        EXPECT_EQ(StyleIcon(c.code), c.style) << c.code;
        EXPECT_EQ(AddOnIcon(c.code), c.addOn) << c.code;
    }
    // Each icon at its own place on the row, a part the weapon lacks left out.
    struct Row {
        pon weapon;
        std::vector<std::pair<int, float>> icons;  // frame, x from the element icon's place
    };
    // The weapon without a style draws only two icons, and its add-on keeps the x it would have
    // had (200), with no gap closed.
    const Row rows[] = {
        {Weapon(5, 12, 0, 3), {{19, 0}, {51, 200}}},  // no style
        {Weapon(5, 2, 3, 1), {{9, 0}, {26, 100}, {49, 200}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.weapon.style);
        pt::ClearDrawCalls();
        DrawPartIcons(r.weapon, 100, 200, 300, 50);
        ASSERT_EQ(Draws(gfx), static_cast<int>(r.icons.size()));
        const auto& calls = pt::DrawCalls();
        for (size_t k = 0; k < r.icons.size(); ++k) {
            EXPECT_EQ(calls[k].frame, r.icons[k].first) << k;
            EXPECT_FLOAT_EQ(calls[k].x - calls[0].x, r.icons[k].second) << k;
        }
    }
}

// A bullet at row 110 moving down by one cell reaches row 111, the wall, and is gone after a
// single step.
TEST_F(RunWeaponsTest, WallsStopBulletsFlyingDownAndSweepBulletsToo) {
    let& b = AddBullet(100, 110, 1, 1);
    b.yg = 48;  // into the wall at row 111
    BulletStep();
    EXPECT_TRUE(bullets.empty());

    // A sweep beside a wall: the rings that cross it are lost, the others circle on.
    PlaceAt(100, 92);
    DeriveWeapon(Weapon(1, 1, 6, 0));
    Add(psx, psy, 1, 0);
    BulletStep();
    std::vector<int> rings;
    for (const let& s : bullets) rings.push_back(-s.path);
    // Ring order is preserved because the rings are spawned from the inside out.
    EXPECT_EQ(rings, (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "the two outer rings reach into the wall above";
}

// An element-3 bullet draws a core at 3 + 11 = 14 with alpha blending, then a glow at 3 + 3 = 6
// with light blending. Both are centred and turned 30 + 8 = 38 after one step, and scaled by zoom.
TEST_F(RunWeaponsTest, BulletsAreDrawnCentredTurnedCoreThenAdditiveGlowInTheParticleBudget) {
    let& b = AddBullet(102, 101, 3, 1);
    b.r = 30;
    b.rg = 8;
    SetSize(3);  // whatever the steps before left
    pt::ClearDrawCalls();
    BulletStep();
    const auto& calls = pt::DrawCalls();
    ASSERT_EQ(Draws(gfx), 2);
    // The bullet stands on whole-cell pixels, so no truncation separates this from its screen
    // place.
    const float x = b.x - scrx, y = b.y - scry;
    EXPECT_EQ(calls[0].frame, 14) << "the core: element + 11";
    EXPECT_EQ(calls[0].blend, plat::BlendMode::Alpha);
    EXPECT_EQ(calls[1].frame, 6) << "the glow: element + 3";
    EXPECT_EQ(calls[1].blend, plat::BlendMode::Light);
    for (const auto& d : calls) {
        EXPECT_FLOAT_EQ(d.x, x);
        EXPECT_FLOAT_EQ(d.y, y);
        EXPECT_FLOAT_EQ(d.rotation, 38);
        EXPECT_FLOAT_EQ(d.sx, zoom);
    }

    // The still picture draws them the same, without moving them on.
    pt::ClearDrawCalls();
    // DrawBullets only draws: the rotation stays 38 and the life stays at 119 from the one step
    // before.
    DrawBullets();
    ASSERT_EQ(Draws(gfx), 2);
    EXPECT_FLOAT_EQ(pt::DrawCalls()[1].x, x);
    EXPECT_FLOAT_EQ(pt::DrawCalls()[1].rotation, 38);
    EXPECT_EQ(b.t, 119);

    // Beyond the particle budget they are not drawn, whatever the sprite budget says.
    DrawMax[1] = 0;
    DrawMax[3] = 0;
    pt::ClearDrawCalls();
    BulletStep();
    EXPECT_EQ(Draws(gfx), 0);
    DrawMax[3] = 50000;
    BulletStep();
    EXPECT_EQ(Draws(gfx), 2);
}

// Angles are measured clockwise from up using ATan2Deg(dx, −dy). Values near 0 are moved to 360,
// so each list is sorted over (0, 360].
TEST_F(RunWeaponsTest, BurstsFlyOutAtTheirEventsAnglesAndCorpseSparklesRise) {
    struct Case {
        int type;
        std::vector<double> angles;  // clockwise from up, in (0, 360]
    };
    std::vector<double> blast;
    for (int i = 1; i <= 16; ++i) blast.push_back(22.5 * i);
    const std::vector<Case> cases = {{1, {45, 90, 135, 180, 225, 270, 315, 360}},
                                     {3, blast},
                                     {4, {90, 90, 180, 180, 270, 270, 360, 360}},
                                     {5, {45, 90, 135, 180}}};
    for (const Case& c : cases) {
        particles.clear();
        event(c.type, 100, 200, 1);
        std::vector<double> got;
        for (const icle& p : particles) {
            double a = plat::ATan2Deg(p.dx, -p.dy);
            if (a < 1e-3) a += 360;
            got.push_back(a);
        }
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got.size(), c.angles.size()) << c.type;
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.angles[k], 1e-2) << "event " << c.type;
    }

    // The newest burst goes in front of the older ones.
    event(5, 100, 200, 0);
    EXPECT_LT(particles.front().n, 475);
    EXPECT_GE(particles.back().n, 80);

    particles.clear();
    const float x = static_cast<int>(300 + scrx), y = static_cast<int>(200 + scry);
    // Five type-2 events make the spread of start places likely to show; each sparkle starts
    // within 16 of the event's x on the same row, rising by 18 to 36 with a drift of at most 9.
    for (int i = 0; i < 5; ++i) event(2, 300, 200, 0);
    bool spread = false;
    for (const icle& p : particles) {
        EXPECT_FLOAT_EQ(p.y, y);
        EXPECT_LE(std::fabs(p.x - x), 16);
        spread = spread || p.x != x;
        EXPECT_TRUE(p.dy <= -18 && p.dy >= -36) << "they rise: " << p.dy;
        EXPECT_LE(std::fabs(p.dx), 9);
    }
    EXPECT_TRUE(spread) << "each starts at its own place along the row";
}

// The style alone is open at level 0, so only add-on 3 can refuse the shot at level 7.
TEST_F(RunWeaponsTest, AnAddOnAboveThePlayersLevelRefusesTheShot) {
    DeriveWeapon(Weapon(1, 1, 1, 3));  // Defence asks for level 8
    pt::SetKey(KeyV[ActFire], true);
    plevel = 7;
    FireStep();
    EXPECT_TRUE(bullets.empty());
    EXPECT_EQ(Played(7), 1);
    plevel = 8;
    weNewload = 0;
    FireStep();
    EXPECT_EQ(bullets.size(), 1u);
    // The reload of 15 for style 1 is halved by add-on 3 to 7.
    EXPECT_EQ(weNewload, 7) << "and reloads in half the time";
}

// The channel calls of each event must match a direct PlaySFX of sound type + 1, at volume 1, rate
// 1 and pan 0.
TEST_F(RunWeaponsTest, EventsSoundTheirEffectAtFullVolumeCentred) {
    struct Op {
        pt::ChannelOp op;
        int sound;
        float value;
        bool operator==(const Op&) const = default;
    };
    auto ops = [](const std::function<void()>& play) {
        pt::ClearChannelCalls();
        play();
        std::vector<Op> out;
        for (const auto& c : pt::ChannelCalls()) out.push_back({c.op, c.sound, c.value});
        return out;
    };
    for (int type = 1; type <= 8; ++type) {
        const std::vector<Op> plain = ops([&] { PlaySFX(type + 1, 1, 1, 0); });
        ASSERT_FALSE(plain.empty());
        EXPECT_TRUE(ops([&] { event(type, 100, 200, 1); }) == plain) << "event " << type;
    }
    const std::vector<Op> plain = ops([] { PlaySFX(11, 1, 1, 0); });
    // Making pexp equal to pnext is what leads LevelUpTest into the level-up, which should sound
    // like PlaySFX(11) at full volume and centred.
    pexp = pnext;
    EXPECT_TRUE(ops([] { LevelUpTest(); }) == plain) << "the level-up";
}

}  // namespace

// The pop-up screens inside the run's own frames: furniture opens them, the world's steps go on
// around them, and what they build is what the run fires.
#include "engine/key_codes.h"
#include "game/run_frame.h"
#include "game/weapons.h"
#include "tests/unit/popup_fixture.h"

namespace {

using namespace popuptest;

class RunPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        ResetRun();
        // A room of floor walled in, with the player in the middle of it.
        for (int x = 90; x <= 120; ++x)
            for (int y = 95; y <= 115; ++y) {
                const bool wall = x == 90 || x == 120 || y == 95 || y == 115;
                map[CellIndex(x, y)] = wall ? 0 : 7;
                tile[CellIndex(x, y)] = wall ? 1 : 0;
            }
        px = 105;
        py = 105;
        // The two starting weapons.
        weapons.push_back(Weapon(1, 1, 1, 0));
        weapons.push_back(Weapon(2, 3, 1, 0));
        StartRunState();
        SetDefaultKeys();
        mx = my = 0;
    }
    void TearDown() override {
        plat::test::ReleaseAll();
        std::fill(std::begin(KeyV), std::end(KeyV), 0);
        PopupTest::TearDown();
    }

    void Place(const iture& piece) {
        furniture.push_back(piece);
        tile[CellIndex(piece.x, piece.y)] = 1;
    }
    static void Key(int action, bool down) { plat::test::SetKey(KeyV[action], down); }
    // One run frame; the draw recorder holds this frame only.
    void Step() {
        plat::test::ClearDrawCalls();
        RunFrame();
    }
    void UsePieces() {
        Key(ActUse, true);
        Step();
        Key(ActUse, false);
        Step();
    }
    // A press of a mouse button at (x, y) for one run frame, then released for one.
    void RunClick(int x, int y, int button = 1) {
        MouseAt(x, y);
        Hold(button, true);
        Step();
        Hold(button, false);
        Step();
    }
};

TEST_F(RunPopupTest, ChestCardsBuildAWeaponThatFires) {
    Place(Piece(105, 104, 1, 9));   // Land Element
    Place(Piece(105, 106, 2, 25));  // Double Shot
    Place(Piece(109, 105, 17));     // workbench

    // The first chest: its card goes into slot 1, and the chest leaves the world.
    Key(ActUse, true);
    Step();
    EXPECT_EQ(Card[6], 9);
    EXPECT_EQ(foundstate, 3);
    EXPECT_TRUE(Shown("Land Element"));
    Key(ActUse, false);
    Step();
    RunClick(cx - 221 + 32, cy + 90 + 32);
    EXPECT_EQ(Card[1], 9);
    EXPECT_EQ(Card[6], 0);
    EXPECT_EQ(furniture.size(), 2u);
    EXPECT_EQ(tile[CellIndex(105, 104)], 0);

    // The second into slot 2.
    UsePieces();
    EXPECT_EQ(Card[6], 25);
    RunClick(cx - 221 + 72 + 32, cy + 90 + 32);
    EXPECT_EQ(Card[2], 25);
    EXPECT_EQ(furniture.size(), 1u);

    // Walk right up to the workbench, which stops the player in the cell before it.
    Key(ActRight, true);
    for (int i = 0; i < 40; ++i) Step();
    Key(ActRight, false);
    Step();
    ASSERT_EQ(px, 108);
    ASSERT_EQ(py, 105);
    UsePieces();
    ASSERT_EQ(Card[6], 1);
    EXPECT_EQ(PutTo, 0);

    // Element box, then the Land card; style box, then the Double Shot card.
    RunClick(cx - 400 + 49, cy - 300 + 49);
    EXPECT_EQ(PutTo, 1);
    RunClick(cx + 300, cy + 160 - 565 + 75);
    RunClick(cx - 300 + 49, cy - 300 + 49);
    EXPECT_EQ(PutTo, 3);
    RunClick(cx + 300, cy + 320 - 565 + 75);
    EXPECT_EQ(Card[1], 0);
    EXPECT_EQ(Card[2], 0);
    ASSERT_NE(Slot(5), nullptr);
    EXPECT_EQ(Slot(5)->element, 2);
    EXPECT_EQ(Slot(5)->style, 2);

    // It replaces the primary weapon; the bench gets a new empty weapon.
    RunClick(cx - 640 + 150 + 65, cy + 200 + 40);
    ASSERT_EQ(InSlot(1), 1);
    EXPECT_EQ(Slot(1)->element, 2);
    EXPECT_EQ(Slot(1)->style, 2);
    ASSERT_EQ(InSlot(5), 1);
    EXPECT_EQ(Slot(5)->element + Slot(5)->style, 0);
    EXPECT_EQ(Card[6], 1);

    // The right button closes the workbench; held on, it fires the new weapon: two Land bullets.
    bullets.clear();
    MouseAt(cx, cy - 300);
    Hold(2, true);
    Step();
    EXPECT_EQ(Card[6], 0);
    EXPECT_TRUE(bullets.empty()) << "no shot while the workbench was open";
    Step();
    Hold(2, false);
    ASSERT_EQ(bullets.size(), 2u);
    for (const let& b : bullets) EXPECT_EQ(b.n, 2);
}

TEST_F(RunPopupTest, BookcaseGivesExperienceOnceThenOpensTheCabinet) {
    Place(Piece(106, 105, 12));
    Key(ActUse, true);
    for (int i = 0; i < 5; ++i) Step();  // held: used once, the screen is open
    Key(ActUse, false);
    EXPECT_EQ(Card[6], 3);
    EXPECT_TRUE(bookexp == 5 || bookexp == 10 || bookexp == 15) << bookexp;
    EXPECT_EQ(pexp, bookexp);
    EXPECT_TRUE(Shown(std::to_string(bookexp) + "+ exp"));
    EXPECT_EQ(furniture.front().n, 6) << "the bookcase has become a cabinet";
    RunClick(cx, cy);
    EXPECT_EQ(Card[6], 0);
    UsePieces();
    EXPECT_EQ(Card[6], 2);
    EXPECT_TRUE(Shown("Weapons in Cabinet"));
    EXPECT_EQ(pexp, bookexp);
}

TEST_F(RunPopupTest, ALevelReachedUnderAScreenShowsAfterItCloses) {
    Card[6] = 2;
    pexp = 30;
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(plevel, 0);
    EXPECT_EQ(Card[6], 2);
    MouseAt(cx + 400, cy + 300);  // outside the cabinet's panel
    Hold(1, true);
    Step();
    EXPECT_EQ(Card[6], 0);
    EXPECT_EQ(plevel, 0);
    Hold(1, false);
    Step();
    EXPECT_EQ(plevel, 1);
    EXPECT_EQ(pexp, 5);
    EXPECT_EQ(Card[6], 4);
    EXPECT_TRUE(Shown("Level Up!"));
    // A held button closes the notice at once.
    Hold(2, true);
    Step();
    EXPECT_EQ(Card[6], 0);
    Hold(2, false);
}

}  // namespace

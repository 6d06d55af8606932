// The cabinet screen: picking a held and a stored weapon exchanges them; a pick on its own waits,
// also across closing the screen.
#include <tuple>
#include <vector>

#include "tests/unit/popup_fixture.h"

namespace {

using namespace popuptest;

class CabinetTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        Card[6] = 2;
        StockSlots();
        Frame();
        TakeClicks();
    }
    // Every slot holds a record, as the run sees to; each tells itself apart by its style.
    static void StockSlots() {
        for (int s = 1; s <= 4; ++s) weapons.push_back(Weapon(s, 1, s, 0));
        for (int s = 11; s <= 18; ++s) weapons.push_back(Weapon(s, 2, s - 10, 1));
    }
    void ClickHeld(int slot) { ClickAt(cx - 340 + 100, cy - 200 + 100 * (slot - 1) + 30); }
    void ClickStored(int slot) { ClickAt(cx + 40 + 50, cy - 200 + 50 * (slot - 11) + 15); }
    // The style that marks the record now in a slot.
    static int Mark(int slot) { return Slot(slot) ? Slot(slot)->style : -1; }
    // Stored slot 12 picked alone, then the screen closed with the right button.
    void PickStoredTwelveAndClose() {
        ClickStored(12);
        ClickAt(cx + 400, cy, 2);
        EXPECT_EQ(Card[6], 0);
    }
    // The screen opened again: a pick of held slot 4 completes the exchange with slot 12.
    void ReopenAndPickHeldFour() {
        Card[6] = 2;
        Frame();
        ClickHeld(4);
        EXPECT_EQ(Mark(4), 2);
        EXPECT_EQ(Mark(12), 4);
        ExpectOnePerSlot();
    }
    // Every slot still has exactly one record.
    static void ExpectOnePerSlot() {
        for (int s : {1, 2, 3, 4, 11, 12, 13, 14, 15, 16, 17, 18}) EXPECT_EQ(InSlot(s), 1) << "slot " << s;
    }
};

TEST_F(CabinetTest, PickingBothSidesExchangesAtOnce) {
    ClickHeld(2);
    EXPECT_EQ(CabinetA, 2);
    EXPECT_EQ(TakeClicks(), 1);
    EXPECT_EQ(Mark(2), 2);
    EXPECT_TRUE(Colour(RectAt(cx - 342, cy - 102, 232, 68), 100, 200, 200, 0.9f)) << "under the mouse";
    MouseAt(cx, cy + 200);
    Frame();
    EXPECT_TRUE(Colour(RectAt(cx - 342, cy - 102, 232, 68), 255, 100, 100, 1)) << "the pick shows";
    ClickStored(15);
    EXPECT_EQ(Mark(15), 2);
    EXPECT_EQ(Mark(2), 5);
    EXPECT_EQ(CabinetA, 0);
    EXPECT_EQ(CabinetB, 0);
    EXPECT_EQ(Card[6], 2) << "the screen stays open";
    ExpectOnePerSlot();
}

TEST_F(CabinetTest, APickWaitsAcrossClosingAndReopening) {
    PickStoredTwelveAndClose();
    EXPECT_EQ(CabinetB, 12);
    Frame();
    ReopenAndPickHeldFour();
}

TEST_F(CabinetTest, APickWaitsIntoTheNextRun) {
    PickStoredTwelveAndClose();
    // The run ends; the next one starts with a new world.
    ResetRun();
    StartRunState();
    StockSlots();
    ReopenAndPickHeldFour();
}

TEST_F(CabinetTest, ExchangeWithAnEmptyCabinetSlotLeavesAnEmptyHeldWeapon) {
    *Slot(17) = Weapon(17, 0, 0, 0);
    ClickHeld(3);
    Frame();
    ClickStored(17);
    EXPECT_EQ(Slot(3)->element, 0);
    EXPECT_EQ(Slot(3)->style, 0);
    EXPECT_EQ(Mark(17), 3);
    ExpectOnePerSlot();
}

TEST_F(CabinetTest, HeldButtonPicksOnceAndALeftClickOutsideCloses) {
    MouseAt(cx - 240, cy + 30);  // slot 3's row
    Hold(1, true);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(TakeClicks(), 1);
    EXPECT_EQ(CabinetA, 3);
    // Dragged onto a stored row with the button still down: no exchange.
    MouseAt(cx + 90, cy - 200 + 15);
    Frame();
    EXPECT_EQ(CabinetB, 0);
    Hold(1, false);
    Frame();
    ClickAt(cx, cy + 200, 1);  // inside the panel
    EXPECT_EQ(Card[6], 2);
    ClickAt(cx - 400, cy, 1);
    EXPECT_EQ(Card[6], 0);
    EXPECT_EQ(TakeClicks(), 1);
    EXPECT_EQ(CabinetA, 3) << "kept for the next opening";
}

TEST_F(CabinetTest, PicksOutsideTheirSidesExchangeNothing) {
    CabinetA = 7;
    CabinetB = 12;
    Frame();
    EXPECT_EQ(Mark(12), 2);
    CabinetA = 2;
    CabinetB = 19;
    Frame();
    EXPECT_EQ(Mark(2), 2);
    ExpectOnePerSlot();
}

TEST_F(CabinetTest, RowsShowTheIconsOfTheirWeapons) {
    weapons.clear();
    weapons.push_back(Weapon(1, 3, 2, 1));
    weapons.push_back(Weapon(13, 4, 7, 3));
    weapons.push_back(Weapon(5, 1, 1, 1));  // the bench has no row
    weapons.push_back(Weapon(10, 2, 2, 2));  // nor have the slots beside the cabinet's
    weapons.push_back(Weapon(19, 2, 2, 2));
    weapons.push_back(Weapon(2, 25, 0, 9));  // stray codes show nothing
    Frame();
    using Icon = std::tuple<int, float, float>;  // frame, scale, x from the row's element icon
    std::vector<Icon> drawn;
    float rowX = 0;
    for (const DrawCall& c : plat::test::DrawCalls())
        if (c.kind == DrawKind::Image) {
            if (drawn.size() % 3 == 0) rowX = c.x;
            drawn.push_back({c.frame, c.sx, c.x - rowX});
        }
    const std::vector<Icon> want = {{10, 1.f, 0}, {25, 1.f, 72}, {49, 1.f, 160},
                                    {11, 0.5f, 0}, {30, 0.5f, 36}, {51, 0.5f, 72}};
    EXPECT_EQ(drawn, want);
    EXPECT_TRUE(Shown("Weapons Held"));
    EXPECT_TRUE(Shown("Weapons in Cabinet"));
}

}  // namespace

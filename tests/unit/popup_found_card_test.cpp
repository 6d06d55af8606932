// The found-card screen: storing the card, leaving it in its chest, and the chest's removal.
#include "tests/unit/popup_fixture.h"

namespace {

using namespace popuptest;

// Fixture with two chests holding cards 27 and 8, each with its cell marked as taken in tile. The
// first chest is opened, then one frame is run and its click sounds are drained, so each test
// counts only the clicks it makes itself.
class FoundCardTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        furniture.push_back(Chest(40, 50, 27));
        furniture.push_back(Chest(60, 50, 8));
        tile[CellIndex(40, 50)] = 1;
        tile[CellIndex(60, 50)] = 1;
        // Opening sets three values: foundstate, furnPutBack (which points at the chest in the
        // list) and the offered card in Card[6]. These tests expect Card[6] to drop to 0 when the
        // screen closes.
        OpenChest(furniture.front());
        Frame();
        TakeClicks();
    }
    static iture Chest(int x, int y, int card) { return Piece(x, y, 1, card); }
    // What using a chest does.
    static void OpenChest(iture& chest) {
        foundstate = 3;
        furnPutBack = &chest;
        Card[6] = chest.hasgot;
    }
    // Six boxes in a row, 72 units apart, each 64 wide. Boxes 1 to 5 are the card slots and box 6
    // leaves the card. For example BoxX(3) = 640 - 221 + 144 = 563, and ClickBox adds 32 to hit
    // the box's centre.
    static int BoxX(int n) { return cx - 221 + 72 * (n - 1); }
    static constexpr int kBoxY = cy + 90;
    void ClickBox(int n, int button = 1) { ClickAt(BoxX(n) + 32, kBoxY + 32, button); }
    static bool ChestAt(int x, int y) {
        for (const iture& f : furniture)
            if (f.x == x && f.y == y) return true;
        return false;
    }
};

// Storing into slot 3 overwrites its card 50 with 27 and leaves slot 1 alone. It also closes the
// screen, removes only the opened chest and frees its cell, and clears furnPutBack.
TEST_F(FoundCardTest, StoringInAnOccupiedSlotLosesTheOldCardAndRemovesTheChest) {
    Card[3] = 50;
    Card[1] = 9;
    ClickBox(3);
    EXPECT_EQ(Card[3], 27);
    EXPECT_EQ(Card[1], 9);
    EXPECT_EQ(Card[6], 0);
    EXPECT_EQ(TakeClicks(), 1);
    EXPECT_EQ(foundstate, 0);
    EXPECT_FALSE(ChestAt(40, 50));
    EXPECT_EQ(tile[CellIndex(40, 50)], 0) << "its cell is free";
    EXPECT_TRUE(ChestAt(60, 50));
    EXPECT_EQ(tile[CellIndex(60, 50)], 1);
    EXPECT_EQ(furnPutBack, nullptr);
    // The slot shows its new card in the frame of the click.
    const auto frames = GfxFrames();
    // Card 27 is counted twice in the click's own frame: once as the offered card and once in slot
    // 3.
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 27), 2) << "described, and in its slot";
}

TEST_F(FoundCardTest, LeavingTheCardKeepsTheChest) {
    // Both passes reopen the same chest, so the chest and its card must survive the first pass's
    // leave. The Frame at the end of each pass lets the latch of the released button go before the
    // next pass.
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        OpenChest(furniture.front());
        Frame();
        TakeClicks();
        if (button == 1)
            ClickBox(6);
        else
            ClickAt(cx, cy - 300, 2);  // a right click anywhere
        EXPECT_EQ(Card[6], 0);
        EXPECT_EQ(TakeClicks(), 1);
        EXPECT_TRUE(ChestAt(40, 50));
        EXPECT_EQ(furniture.front().hasgot, 27);
        EXPECT_EQ(tile[CellIndex(40, 50)], 1);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(Card[n], 0);
        Frame();
    }
}

// Both buttons are pressed in one frame over slot 2. Leaving wins: slot 2 keeps 24, the chest
// keeps 27, and only one click sound plays.
TEST_F(FoundCardTest, BothButtonsInOneFrameLeaveTheCardInItsChest) {
    Card[2] = 24;
    MouseAt(BoxX(2) + 32, kBoxY + 32);
    Hold(1, true);
    Hold(2, true);
    Frame();
    EXPECT_EQ(Card[6], 0);
    EXPECT_EQ(Card[2], 24) << "no card 0 stored over the old one";
    EXPECT_TRUE(ChestAt(40, 50));
    EXPECT_EQ(furniture.front().hasgot, 27);
    EXPECT_EQ(TakeClicks(), 1);
    // It was drawn with the card it opened with, not with the closed state.
    const auto frames = GfxFrames();
    EXPECT_NE(std::find(frames.begin(), frames.end(), 27), frames.end());
    EXPECT_EQ(std::find(frames.begin(), frames.end(), 0), frames.end());
}

// The first store clears furnPutBack. A later offer set straight into Card[6] therefore has no
// chest behind it, and storing it removes nothing, so the second chest stays.
TEST_F(FoundCardTest, AChestIsRemovedOnlyOnce) {
    ClickBox(1);
    EXPECT_EQ(furniture.size(), 1u);
    Frame();
    // The screen comes back with no chest on offer (as if set without opening one).
    Card[6] = 30;
    Frame();
    ClickBox(2);
    EXPECT_EQ(Card[2], 30);
    EXPECT_EQ(furniture.size(), 1u);
    EXPECT_TRUE(ChestAt(60, 50));
}

TEST_F(FoundCardTest, EverySlotTakesTheCardOnOffer) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // Slot n receives 24 + n. The check below expects earlier slots to keep their cards and
        // later ones to stay 0.
        Card[6] = 24 + n;
        Frame();
        ClickBox(n);
        EXPECT_EQ(Card[6], 0);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(Card[k], k <= n ? 24 + k : 0) << "slot " << k;
    }
}

// furnPutBack still names the front chest after it has left the list. The store still lands in
// slot 4, the two pieces left in the list and the new chest's cell stay as they were, and the
// reference is cleared.
TEST_F(FoundCardTest, AChestGoneFromTheListIsNotTouched) {
    // The run emptied the list (a new run) while the reference still names the old chest.
    furniture.push_back(Chest(70, 70, 10));
    tile[CellIndex(70, 70)] = 1;
    furniture.pop_front();
    Frame();
    ClickBox(4);
    EXPECT_EQ(Card[4], 27);
    EXPECT_EQ(furniture.size(), 2u);
    EXPECT_EQ(tile[CellIndex(70, 70)], 1);
    EXPECT_EQ(furnPutBack, nullptr);
}

TEST_F(FoundCardTest, BoxColours) {
    Card[1] = 8;
    Card[5] = 50;
    MouseAt(BoxX(2) + 10, kBoxY + 10);
    Frame();
    // The mouse sits over slot 2, which is empty, so it shows the hover colour. Slot 3 is empty
    // and not under the mouse, so it shows the plain empty colour.
    EXPECT_TRUE(Colour(RectAt(BoxX(2), kBoxY, 64, 64), 255, 255, 0, 1)) << "empty slot under the mouse";
    EXPECT_TRUE(Colour(RectAt(BoxX(3), kBoxY, 64, 64), 0, 80, 0, 1)) << "empty slot";
    EXPECT_TRUE(Colour(RectAt(BoxX(6), kBoxY, 64, 64), 255, 255, 255, 1)) << "leave box";
    EXPECT_FALSE(RectAt(BoxX(1), kBoxY, 64, 64)) << "a filled slot shows its card, not a box";
    EXPECT_TRUE(Shown("You Found..."));
    EXPECT_TRUE(Shown("Triple Shot"));
    EXPECT_TRUE(Shown("Select a slot, or leave it."));
    const auto frames = GfxFrames();
    // Expected draw order: the offered card, then the filled slots' cards in slot order (1, then
    // 5), then one further frame.
    EXPECT_EQ(frames, (std::vector<int>{27, 8, 50, 22}));
    MouseAt(BoxX(6) + 10, kBoxY + 10);
    Frame();
    EXPECT_TRUE(Colour(RectAt(BoxX(6), kBoxY, 64, 64), 255, 255, 0, 1)) << "leave box under the mouse";
}

}  // namespace

// The workbench screen: card exchanges with the part boxes, the replace boxes and their hover
// texts, and how it closes.
#include <tuple>
#include <utility>
#include <vector>

#include "tests/unit/popup_fixture.h"

namespace {

using namespace popuptest;

// Card[6] = 1 opens the workbench. The helpers turn box numbers into the screen points at the
// centre of each box.
class WorkbenchTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        Card[6] = 1;
    }
    // The centre of card box n, of a part box at its top-left, of the replace box of a slot.
    static int CardBoxY(int n) { return cy + 160 * n - 565 + 75; }
    void ClickCard(int n) { ClickAt(cx + 300, CardBoxY(n)); }
    // Part boxes are 98 units square, so adding 49 to the top-left corner hits the middle.
    void ClickPartBox(int left, int top) { ClickAt(left + 49, top + 49); }
    // Replace boxes are 130 × 80 and sit 150 apart. Slot 1 starts at 150 and slot 4 at 600.
    static int ReplaceX(int slot) { return cx - 640 + 150 * slot; }
    static constexpr int kReplaceY = cy + 200;
};

TEST_F(WorkbenchTest, CardBoxExchangesFollowTheSelectedPartBox) {
    struct Case {
        const char* what;
        int putTo;
        int card;
        pon bench;
        int cardAfter;
        pon benchAfter;
    };
    // PutTo chooses the part the card box trades with: 1 element, 2 second element, 3 style, 4
    // add-on, and 0 trades nothing. By the cases, card = 7 + element (8..11), 23 + style (24..30)
    // and 48 + add-on (49..51). For example, card 27 against style 2 leaves style 4 and card 25. A
    // card of the wrong kind, or unknown card 7, changes nothing. So does an empty box against an
    // empty part.
    const Case cases[] = {
        {"no box selected", 0, 8, Weapon(5, 0, 0, 0), 8, Weapon(5, 0, 0, 0)},
        {"no box selected, empty slot", 0, 0, Weapon(5, 2, 1, 0), 0, Weapon(5, 2, 1, 0)},
        {"element into an empty element", 1, 10, Weapon(5, 0, 0, 0), 0, Weapon(5, 3, 0, 0)},
        {"element swapped for another", 1, 8, Weapon(5, 4, 1, 0), 11, Weapon(5, 1, 1, 0)},
        {"element taken out into an empty slot", 1, 0, Weapon(5, 2, 0, 0), 9, Weapon(5, 0, 0, 0)},
        {"last element card", 1, 11, Weapon(5, 0, 0, 0), 0, Weapon(5, 4, 0, 0)},
        {"empty slot into an empty element", 1, 0, Weapon(5, 0, 2, 0), 0, Weapon(5, 0, 2, 0)},
        {"style box against an element card", 3, 8, Weapon(5, 0, 1, 0), 8, Weapon(5, 0, 1, 0)},
        {"style swapped", 3, 27, Weapon(5, 1, 2, 0), 25, Weapon(5, 1, 4, 0)},
        {"first style card", 3, 24, Weapon(5, 1, 0, 0), 0, Weapon(5, 1, 1, 0)},
        {"last style card", 3, 30, Weapon(5, 1, 1, 0), 24, Weapon(5, 1, 7, 0)},
        {"first add-on card", 4, 49, Weapon(5, 1, 1, 2), 50, Weapon(5, 1, 1, 1)},
        {"add-on into the add-on", 4, 51, Weapon(5, 1, 1, 0), 0, Weapon(5, 1, 1, 3)},
        {"add-on box against a style card", 4, 24, Weapon(5, 1, 1, 2), 24, Weapon(5, 1, 1, 2)},
        {"second element", 2, 9, Weapon(5, 1, 1, 0, 3), 10, Weapon(5, 1, 1, 0, 2)},
        {"last element card as the second", 2, 11, Weapon(5, 1, 1, 0), 0, Weapon(5, 1, 1, 0, 4)},
        {"unknown card in the slot", 1, 7, Weapon(5, 1, 1, 0), 7, Weapon(5, 1, 1, 0)},
        // A pair element from the digit key has no card of its own: out it goes as its frame.
        {"pair element taken out", 1, 0, Weapon(5, 9, 1, 0), 16, Weapon(5, 0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from reset globals and an empty hand. The bench weapon at position 5 is
        // the only record. Level 10 makes the second-element box available.
        ResetRunGlobals();
        std::fill(std::begin(Card), std::end(Card), 0);
        Card[6] = 1;
        plevel = 10;
        weapons.clear();
        weapons.push_back(c.bench);
        PutTo = c.putTo;
        Card[2] = c.card;
        Frame();  // lets go of any latch
        TakeClicks();
        // Every case, including those where nothing moves, expects exactly one click sound.
        ClickCard(2);
        EXPECT_EQ(TakeClicks(), 1);
        EXPECT_EQ(Card[2], c.cardAfter);
        // The bench record is still first in the list and still at position 5, so an exchange
        // edits it where it is.
        const pon& w = weapons.front();
        EXPECT_EQ(w.pos, 5);
        EXPECT_EQ(w.element, c.benchAfter.element);
        EXPECT_EQ(w.elementb, c.benchAfter.elementb);
        EXPECT_EQ(w.style, c.benchAfter.style);
        EXPECT_EQ(w.x, c.benchAfter.x);
        EXPECT_EQ(Card[6], 1) << "the screen stays open";
    }
}

TEST_F(WorkbenchTest, ElementGoesOutAndBackOncePerPress) {
    weapons.push_back(Weapon(5, 3, 1, 0));
    Frame();
    ClickPartBox(cx - 400, cy - 300);
    EXPECT_EQ(PutTo, 1);
    // Held over the empty slot for several frames: out once, not back again.
    MouseAt(cx + 300, CardBoxY(4));
    Hold(1, true);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Card[4], 10);
    EXPECT_EQ(Slot(5)->element, 0);
    Hold(1, false);
    Frame();
    ClickCard(4);
    EXPECT_EQ(Card[4], 0);
    EXPECT_EQ(Slot(5)->element, 3);
}

TEST_F(WorkbenchTest, PartBoxesWaitForTheWorkbenchLatch) {
    weapons.push_back(Weapon(5, 0, 0, 0));
    // The press that used the workbench is still held: it selects nothing.
    wblatch = 1;
    Hold(1, true);
    MouseAt(cx - 300 + 49, cy - 300 + 49);
    PopupScreens();
    EXPECT_EQ(PutTo, 0);
    Hold(1, false);
    Frame();
    ClickPartBox(cx - 300, cy - 300);
    // Once the latch has been released, a fresh click selects the style box (PutTo 3) and sets
    // wblatch again.
    EXPECT_EQ(PutTo, 3);
    EXPECT_EQ(wblatch, 1);
    // Selected wins over the hover colour.
    Frame();
    // The selected style box keeps its selected colour while its neighbour, the add-on box, shows
    // the idle colour.
    EXPECT_TRUE(Colour(RectAt(cx - 300, cy - 300, 98, 98), 100, 180, 180, 1));
    EXPECT_TRUE(Colour(RectAt(cx - 200, cy - 300, 98, 98), 100, 150, 100, 0.9f));
    // A box under the mouse lights up: a part box, a card box.
    MouseAt(cx - 200 + 49, cy - 300 + 49);
    Frame();
    EXPECT_TRUE(Colour(RectAt(cx - 200, cy - 300, 98, 98), 100, 100, 150, 0.9f));
    MouseAt(cx + 300, CardBoxY(2));
    Frame();
    // Card box 2 is under the mouse and is lit. Card box 1 keeps its idle colour.
    EXPECT_TRUE(Colour(RectAt(cx + 100, cy + 320 - 565, 398, 150), 100, 250, 250, 1));
    EXPECT_TRUE(Colour(RectAt(cx + 100, cy + 160 - 565, 398, 150), 250, 250, 250, 0.9f));
}

// Below level 10 there is a single element box at cy - 300. From level 10 there are two, at cy -
// 350 and cy - 250. The lower one shows the second element: 4 gives frame 7 + 4 = 11, and clicking
// it selects PutTo 2.
TEST_F(WorkbenchTest, SecondElementBoxFromLevelTen) {
    weapons.push_back(Weapon(5, 1, 0, 0, 4));
    plevel = 9;
    Frame();
    EXPECT_TRUE(Shown("Element"));
    EXPECT_TRUE(RectAt(cx - 400, cy - 300, 98, 98));
    EXPECT_FALSE(RectAt(cx - 400, cy - 250, 98, 98));

    plevel = 10;
    Frame();
    EXPECT_TRUE(RectAt(cx - 400, cy - 350, 98, 98));
    EXPECT_TRUE(RectAt(cx - 400, cy - 250, 98, 98));
    const auto frames = GfxFrames();
    EXPECT_NE(std::find(frames.begin(), frames.end(), 11), frames.end()) << "second element's icon";
    ClickPartBox(cx - 400, cy - 250);
    EXPECT_EQ(PutTo, 2);
}

TEST_F(WorkbenchTest, ReplaceBoxHoverTexts) {
    struct Case {
        const char* what;
        pon bench;
        int slot;
        std::vector<std::string> texts;
        bool black;
    };
    // A weapon can replace only with a style and an element; the second element alone is enough.
    // While it cannot, the hovered box turns black and lists what is missing. Slots 3 and 4 add
    // the cabinet hint.
    const Case cases[] = {
        {"style without element", Weapon(5, 0, 2, 0), 1, {"Your weapon needs an Element"}, true},
        {"element without style", Weapon(5, 2, 0, 1), 2, {"Your weapon needs a Style"}, true},
        {"neither", Weapon(5, 0, 0, 0), 1,
         {"Your weapon needs an Element", "Your weapon needs a Style"}, true},
        {"complete, primary", Weapon(5, 1, 1, 0), 1, {"Click here to replace your", "Primary weapon"}, false},
        {"second element alone counts", Weapon(5, 0, 3, 0, 2), 2,
         {"Click here to replace your", "Switchable weapon"}, false},
        {"complete, hold A", Weapon(5, 2, 3, 0), 3,
         {"Click here to replace your", "Additional weapon A", "Use a Cabinet to switch."}, false},
        {"complete, hold B", Weapon(5, 4, 7, 3), 4,
         {"Click here to replace your", "Additional weapon B", "Use a Cabinet to switch."}, false},
    };
    const std::vector<std::string> hoverTexts = {
        "Your weapon needs an Element", "Your weapon needs a Style", "Click here to replace your",
        "Primary weapon", "Switchable weapon", "Additional weapon A", "Additional weapon B",
        "Use a Cabinet to switch."};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        weapons.clear();
        // Slots 1 to 4 all hold weapons, so every replace box has something to replace.
        for (int s = 1; s <= 4; ++s) weapons.push_back(Weapon(s, 1, 1, 0));
        weapons.push_back(c.bench);
        MouseAt(ReplaceX(c.slot) + 65, kReplaceY + 40);
        Frame();
        std::vector<std::string> got;
        for (const std::string& t : Texts())
            if (std::find(hoverTexts.begin(), hoverTexts.end(), t) != hoverTexts.end()) got.push_back(t);
        EXPECT_EQ(got, c.texts);
        const auto box = RectAt(ReplaceX(c.slot), kReplaceY, 130, 80);
        if (c.black)
            EXPECT_TRUE(Colour(box, 0, 0, 0, 1));
        else
            EXPECT_TRUE(Colour(box, 255, 180, 180, 0.8f));
        // The other boxes keep their own colour.
        const int other = c.slot == 1 ? 2 : 1;
        EXPECT_TRUE(Colour(RectAt(ReplaceX(other), kReplaceY, 130, 80), 180, 80, 80, 0.5f));
    }
}

// The bench weapon takes over slot 1 and the old primary record is removed, so three records
// become two. Neither the old parts nor the bench's parts come back as cards, and the screen stays
// open.
TEST_F(WorkbenchTest, ReplacingThePrimaryDeletesTheOldWeapon) {
    weapons.push_back(Weapon(1, 2, 5, 1));
    weapons.push_back(Weapon(2, 1, 1, 0));
    weapons.push_back(Weapon(5, 3, 2, 1));
    Card[1] = 8;
    Frame();
    TakeClicks();
    ClickAt(ReplaceX(1) + 65, kReplaceY + 40);
    EXPECT_EQ(TakeClicks(), 1);
    ASSERT_EQ(InSlot(1), 1);
    EXPECT_EQ(Slot(1)->element, 3);
    EXPECT_EQ(Slot(1)->style, 2);
    EXPECT_EQ(InSlot(5), 0) << "the run gives the bench a new empty weapon next frame";
    EXPECT_EQ(weapons.size(), 2u) << "the old primary is gone";
    EXPECT_EQ(Card[1], 8);
    for (int n = 2; n <= 5; ++n) EXPECT_EQ(Card[n], 0) << "its parts do not come back as cards";
    EXPECT_EQ(Card[6], 1);
    // The slot shows one box, with the new weapon's icons.
    EXPECT_EQ(RectsAt(ReplaceX(1), kReplaceY, 130, 80), 1);
    std::vector<std::pair<int, float>> small;  // frame, x from the element icon
    float elementX = 0;
    for (const DrawCall& c : plat::test::DrawCalls())
        if (c.kind == DrawKind::Image && c.sx == 0.5f && c.x < ReplaceX(2)) {
            if (small.empty()) elementX = c.x;
            small.push_back({c.frame, c.x - elementX});
        }
    EXPECT_EQ(small, (std::vector<std::pair<int, float>>{{10, 0}, {25, 40}, {49, 80}}))
        << "the new weapon's element, style and add-on, each at its place";
}

// The bench has no style, so clicking slot 3's box leaves both records unchanged.
TEST_F(WorkbenchTest, AnIncompleteWeaponReplacesNothing) {
    weapons.push_back(Weapon(3, 2, 5, 1));
    weapons.push_back(Weapon(5, 3, 0, 0));
    Frame();
    ClickAt(ReplaceX(3) + 65, kReplaceY + 40);
    EXPECT_EQ(Slot(3)->element, 2);
    EXPECT_EQ(Slot(5)->element, 3);
}

TEST_F(WorkbenchTest, ClosesOnRightClickOrALeftClickOutsideThePanel) {
    weapons.push_back(Weapon(5, 0, 0, 0));
    Frame();
    TakeClicks();
    // A left click inside the panel that lands on no box leaves the screen open. A right click far
    // off to the side closes it.
    ClickAt(cx, cy, 1);  // inside the panel, on nothing
    EXPECT_EQ(Card[6], 1);
    ClickAt(cx + 600, cy, 2);
    EXPECT_EQ(Card[6], 0);
    EXPECT_EQ(TakeClicks(), 1);
    EXPECT_FALSE(Texts().empty()) << "still drawn in the frame it closes";

    Card[6] = 1;
    Frame();
    // A left click beyond the card column (which ends at cx + 498) closes the screen and leaves
    // both wblatch and mlatch set.
    ClickAt(cx + 520, cy, 1);
    EXPECT_EQ(Card[6], 0);
    EXPECT_EQ(wblatch, 1);
    EXPECT_EQ(mlatch, 1);
    EXPECT_EQ(TakeClicks(), 1);
}

TEST_F(WorkbenchTest, BoxesShowTheCarriedCardsTheBenchPartsAndTheSlotLabels) {
    for (int s = 1; s <= 4; ++s) weapons.push_back(Weapon(s, 1, 1, 0));
    weapons.push_back(Weapon(5, 2, 3, 1, 4));
    Card[1] = 9;
    Card[4] = 25;
    Card[5] = 51;
    // Each card in its own box of the column, each part in its own box: frame and centre (the
    // cards at double size, 128 units, the parts at 64).
    using Icon = std::tuple<int, int, int>;
    // Only cards 1, 4 and 5 are held, so only those boxes draw a picture. Each is drawn 4 units
    // inside its box, and its centre is 64 further on.
    const std::vector<Icon> cards = {{9, cx + 104 + 64, cy + 160 - 561 + 64},
                                     {25, cx + 104 + 64, cy + 640 - 561 + 64},
                                     {51, cx + 104 + 64, cy + 800 - 561 + 64}};
    // Style 3 gives frame 26 and add-on 1 gives frame 49, each 17 inside its part box. The
    // elements are 2 → 9 and 4 → 11.
    const std::vector<Icon> style = {{26, cx - 283 + 32, cy - 283 + 32}, {49, cx - 183 + 32, cy - 283 + 32}};
    const struct {
        int level;
        std::vector<Icon> elements;
    } cases[] = {
        {9, {{9, cx - 383 + 32, cy - 283 + 32}}},
        {10, {{9, cx - 383 + 32, cy - 333 + 32}, {11, cx - 383 + 32, cy - 233 + 32}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        plevel = c.level;
        Frame();
        std::vector<Icon> drawn;  // the full-size and double-size pictures; the replace boxes' are smaller
        std::vector<std::string> labels;
        for (const DrawCall& d : plat::test::DrawCalls()) {
            if (d.kind == DrawKind::Image && d.handle == gfx && d.sx >= 1)
                drawn.push_back({d.frame, static_cast<int>(d.x), static_cast<int>(d.y)});
            // Replace-box labels are the texts drawn 5 units below the boxes' top edge.
            if (d.kind == DrawKind::Text && d.y == kReplaceY + 5) labels.push_back(d.text);
        }
        std::vector<Icon> want = cards;
        want.insert(want.end(), c.elements.begin(), c.elements.end());
        want.insert(want.end(), style.begin(), style.end());
        EXPECT_EQ(drawn, want);
        EXPECT_EQ(labels, (std::vector<std::string>{"Primary", "Switch", "Hold A", "Hold B"}));
        EXPECT_TRUE(Shown("Land Element"));
        EXPECT_TRUE(Shown("Double Shot"));
    }
}

// Every part code and card id here is outside its kind's range. No picture from "gfx.png" is
// expected for any of them, either on the boxes or on the replace boxes.
TEST_F(WorkbenchTest, StrayPartCodesAndCardIdsPickNoPicture) {
    // Codes outside their kinds would pick some other part's frame.
    weapons.push_back(Weapon(1, 20, 9, 7, 30));
    weapons.push_back(Weapon(5, -1, 44, 60, 5));
    Card[1] = 200;
    Card[2] = -4;
    plevel = 10;
    Frame();
    EXPECT_TRUE(GfxFrames().empty());
}

}  // namespace

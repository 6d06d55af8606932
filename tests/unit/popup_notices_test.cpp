// The book screen and the level-up notice.
#include "tests/unit/popup_fixture.h"

namespace {

using namespace popuptest;

class NoticeTest : public PopupTest {};

TEST_F(NoticeTest, BookShowsItsExperienceAndTurnsNearBookcasesIntoCabinets) {
    px = 100;
    py = 100;
    bookexp = 15;
    furniture.push_back(Piece(101, 100, 12));  // the one read
    furniture.push_back(Piece(103, 97, 10));   // 3 away on both axes: within reach
    furniture.push_back(Piece(104, 100, 15));  // 4 away: too far
    furniture.push_back(Piece(100, 96, 11));
    furniture.push_back(Piece(101, 101, 2));   // a chest stays a chest
    furniture.push_back(Piece(99, 99, 20));    // a workbench stays a workbench
    furniture.push_back(Piece(101, 99, 9));    // a cabinet stays a cabinet
    furniture.push_back(Piece(95, 100, 13));   // 5 away on the left: too far
    Card[6] = 3;
    Frame();
    std::vector<int> kinds;
    for (const iture& f : furniture) kinds.push_back(f.n);
    EXPECT_EQ(kinds, (std::vector<int>{6, 4, 15, 11, 2, 20, 9, 13}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"You Found a Book!", "The book teaches you",
                                                 "some 1337 skills.", "You Gain", "15+ exp"}));
    // Every frame while open: a bookcase the player walks up to changes too.
    px = 104;
    Frame();
    EXPECT_EQ(furniture.begin()->n, 6) << "a cabinet is not changed again";
    EXPECT_EQ(std::next(furniture.begin(), 2)->n, 9);
}

TEST_F(NoticeTest, BookClosesOnAFreshClickOfEitherButton) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        Card[6] = 3;
        // A press already used (its latch set) does not close it.
        (button == 1 ? mlatch : firelatch) = 1;
        Hold(button, true);
        PopupScreens();
        EXPECT_EQ(Card[6], 3);
        Hold(button, false);
        Frame();
        TakeClicks();
        ClickAt(cx, cy, button);
        EXPECT_EQ(Card[6], 0);
        EXPECT_EQ(TakeClicks(), 1);
        EXPECT_EQ(button == 1 ? mlatch : firelatch, 1);
        Frame();
    }
}

TEST_F(NoticeTest, LevelUpLinesByLevel) {
    const struct {
        int level;
        std::vector<std::string> lines;
    } cases[] = {
        {1, {}},
        {2, {"You can now use", "Speed"}},
        {3, {"You can now use", "Triple Shot"}},
        {4, {"You can now use", "Power and", "Target Arrow"}},
        {5, {"You can now use", "Homing Shots"}},
        {6, {"You can now use", "Sweeping Shots"}},
        {7, {"You can now use", "Blasting Shots"}},
        {8, {"You can now use", "Damage"}},
        {9, {}},
        {10, {"You can now use", "Double Elements"}},
        {11, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        plevel = c.level;
        Card[6] = 4;
        Frame();
        std::vector<std::string> want = {"Level Up!", "You've reached level", std::to_string(c.level)};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(Texts(), want);
        int y = cy + 34;
        for (const DrawCall& d : plat::test::DrawCalls())
            if (d.kind == DrawKind::Text && d.y >= cy + 34) {
                EXPECT_EQ(d.y, y) << d.text;
                y += 25;
            }
    }
}

TEST_F(NoticeTest, LevelUpClosesAtOnceUnderAHeldButtonWithoutALatch) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        plevel = 2;
        Card[6] = 4;
        mlatch = firelatch = 1;  // latches play no part
        Hold(button, true);
        TakeClicks();
        PopupScreens();
        EXPECT_EQ(Card[6], 0);
        EXPECT_EQ(TakeClicks(), 1);
        EXPECT_TRUE(Shown("Level Up!")) << "drawn in the frame it closes";
        Hold(button, false);
        mlatch = firelatch = 0;
        Card[6] = 4;
        PopupScreens();
        EXPECT_EQ(Card[6], 4);
        EXPECT_EQ(mlatch + firelatch, 0) << "closing sets no latch";
    }
}

TEST_F(NoticeTest, OnlyTheOpenScreenRunsAndNoneOpensAnother) {
    // A closing screen leaves the state at 0: nothing else is drawn after it in that frame.
    for (int state : {1, 2, 3, 4, 24}) {
        SCOPED_TRACE(state);
        weapons.assign({Weapon(5, 0, 0, 0)});
        Card[6] = state;
        MouseAt(5, 5);
        Hold(2, true);
        Frame();
        EXPECT_EQ(Card[6], 0);
        EXPECT_EQ(TakeClicks(), 1);
        Hold(2, false);
        Frame();
        EXPECT_TRUE(plat::test::DrawCalls().empty());
    }
}

TEST_F(NoticeTest, PressesAlreadyUsedActOnNoScreenThatOpensUnderThem) {
    // A button held since before the screen opened, its press used already: the left one on the
    // floor, the right one firing. Only a fresh press may pick, store, exchange, replace or close.
    const struct {
        const char* what;
        int state;
        int x, y;
    } cases[] = {
        {"cabinet, over a held weapon's row", 2, cx - 240, cy - 170},
        {"cabinet, outside its panel", 2, cx + 400, cy},
        {"found card, over an empty slot", 24, cx - 221 + 32, cy + 90 + 32},
        {"workbench, over a card box", 1, cx + 300, cy + 160 - 565 + 75},
        {"workbench, over a replace box", 1, cx - 640 + 150 + 65, cy + 200 + 40},
    };
    for (const auto& c : cases)
        for (int button : {1, 2}) {
            SCOPED_TRACE(c.what + std::string(", button ") + std::to_string(button));
            weapons.assign({Weapon(1, 2, 2, 0), Weapon(5, 1, 1, 0), Weapon(11, 3, 3, 0)});
            std::fill(std::begin(Card), std::end(Card), 0);
            Card[6] = c.state;
            PutTo = 1;
            CabinetA = CabinetB = 0;
            // Only the held button's own latch is set: a screen reading another latch would act.
            mlatch = button == 1;
            firelatch = button == 2;
            wblatch = 0;
            MouseAt(c.x, c.y);
            Hold(button, true);
            TakeClicks();
            Frame();
            EXPECT_EQ(Card[6], c.state);
            EXPECT_EQ(TakeClicks(), 0);
            EXPECT_EQ(CabinetA, 0);
            EXPECT_EQ(Card[1], 0);
            std::vector<std::pair<int, int>> slots;  // slot and element of every record
            for (const pon& w : weapons) slots.push_back({w.pos, w.element});
            EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{1, 2}, {5, 1}, {11, 3}}));
            Hold(button, false);
            Frame();
        }
}

}  // namespace

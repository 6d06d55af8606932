// The overlays (minimap, HUD texts, card bar), the end of a run with its record, and a scripted
// run from the title screen's start to "Game Over".
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/key_codes.h"
#include "engine/program.h"
#include "engine/screens.h"
#include "engine/selftest.h"
#include "game/furniture_kinds.h"
#include "game/run_end.h"
#include "platform/runtime.h"
#include "run_fixture.h"

namespace {

using runtest::RunTest;
namespace pt = plat::test;

class RunHudTest : public RunTest {
protected:
    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text) out.push_back(d.text);
        return out;
    }
};

// The window is the player's cell less 64, held within 0..383, and the dot sits at the player's
// place inside it. With px 200 the window starts at 136, and the dot's x is 1280 - 128 + 200 - 136
// - 3 = 1213.
TEST_F(RunHudTest, MinimapWindowAndDotFollowThePlayerWithinTheGrid) {
    dungeonmap = plat::CreateImage(512, 512, 1, 0);
    struct Case {
        int px, py, winx, winy;
    };
    // Cases near both edges and one in the middle. 10 clamps to 0, 500 and 511 clamp to 383, and
    // 200 gives 200 - 64 = 136 while 40 clamps to 0.
    const Case cases[] = {{10, 10, 0, 0}, {500, 500, 383, 383}, {200, 40, 136, 0}, {511, 64, 383, 0}};
    for (const Case& c : cases) {
        px = c.px;
        py = c.py;
        pt::ClearDrawCalls();
        Minimap();
        const auto& calls = pt::DrawCalls();
        // Exactly two draws, in this order: the window cut from the map image, then the dot over
        // it.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, pt::DrawKind::SubImage);
        EXPECT_FLOAT_EQ(calls[0].srcX, c.winx);
        EXPECT_FLOAT_EQ(calls[0].srcY, c.winy);
        EXPECT_FLOAT_EQ(calls[0].x, 1280 - 128);
        EXPECT_FLOAT_EQ(calls[0].w, 128);
        EXPECT_EQ(calls[0].g, 255);
        EXPECT_FLOAT_EQ(calls[0].alpha, 0.5f);
        EXPECT_EQ(calls[1].kind, pt::DrawKind::Oval);
        EXPECT_FLOAT_EQ(calls[1].x, 1280 - 128 + c.px - c.winx - 3) << c.px;
        EXPECT_FLOAT_EQ(calls[1].y, 960 - 128 + c.py - c.winy - 3) << c.py;
        EXPECT_FLOAT_EQ(calls[1].w, 5);
    }
}

// The texts are written before the level-up test acts. So the need shown is pnext - pexp = 25 - 30
// = -5 even in the frame that levels up.
TEST_F(RunHudTest, HudTextsShowLevelNeedHealthAndTheSwitchKey) {
    plevel = 2;
    pexp = 30;
    pnext = 25;
    phealth = 7;
    Card[6] = 3;  // the book screen holds the level-up back
    HudTextSteps();
    // Draw order matters here: the labels first, then the switch key, level and health.
    const std::vector<std::string> want = {"Cards", "Weapons", "Use >", "(Q) Switch >", "Level 2 (-5)", "Health 7"};
    EXPECT_EQ(Texts(), want);
    EXPECT_EQ(plevel, 2);
    pt::ClearDrawCalls();
    Card[6] = 0;
    HudTextSteps();
    // After the level-up test, plevel rises to 3 and pexp keeps the excess, 30 - 25 = 5.
    EXPECT_EQ(Texts()[4], "Level 2 (-5)") << "the frame shows the old values, then levels up";
    EXPECT_EQ(plevel, 3);
    EXPECT_EQ(pexp, 5);
}

// The HUD texts of a run frame sit between its death and level-up tests: the health written is
// the one the run ends with, the level the one before it rises.
TEST_F(RunHudTest, ARunFrameWritesHealthAfterTheDeathTestAndTheLevelBeforeItRises) {
    // A whole run frame, unlike the previous test, which called the HUD steps alone. Negative
    // health must read as 0, because the death test runs before the health text.
    Room(90, 90, 110, 110);
    PlaceAt(100, 100);
    plevel = 2;
    pexp = 30;
    pnext = 25;
    phealth = -2;
    pt::ClearDrawCalls();
    RunFrame();
    const auto texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Health 0"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 2 (-5)"), texts.end());
    EXPECT_EQ(runend, 1);
    EXPECT_EQ(plevel, 3);
    EXPECT_EQ(pexp, 5);
    EXPECT_EQ(pnext, 50);
    // Pop-up 4 is the level-up notice that the same frame opened. Effect 11 is started once with
    // it.
    EXPECT_EQ(Card[6], 4);
    EXPECT_EQ(Played(11), 1);
}

// The open pop-up lies over the card bar, and the particles over both.
TEST_F(RunHudTest, APopupCoversTheCardBarAndParticlesCoverThePopup) {
    Room(90, 90, 110, 110);
    PlaceAt(100, 100);
    Card[6] = 3;
    particles.clear();
    AddSpark(300, 300, 1900);
    pt::ClearDrawCalls();
    RunFrame();
    // Each index is a position in the draw order. lastSlot keeps the last dark slot, and particle
    // keeps the last draw of the particle.
    int lastSlot = -1, panel = -1, particle = -1, i = 0;
    for (const auto& d : pt::DrawCalls()) {
        if (d.kind == pt::DrawKind::Rect && d.sx == 0.5f && d.g == 20) lastSlot = i;
        // panel < 0 keeps the first 450 by 320 rect, so a later rect of that size cannot move the
        // panel's index.
        if (d.kind == pt::DrawKind::Rect && d.w == 450 && d.h == 320 && panel < 0) panel = i;
        if (d.kind == pt::DrawKind::Image && d.handle == bgfx && d.frame == 1900) particle = i;
        ++i;
    }
    ASSERT_GE(lastSlot, 0);
    ASSERT_GE(panel, 0);
    ASSERT_GE(particle, 0);
    EXPECT_LT(lastSlot, panel);
    EXPECT_LT(panel, particle);
}

// Cards in slots 1 and 4 are drawn at half scale, in slot order. Slots 2, 3 and 5 are empty, so
// three dark rects are drawn, each 32 units wide once scaled.
TEST_F(RunHudTest, CardBarShowsCarriedCardsAndDarkEmptySlots) {
    Card[1] = 8;
    Card[4] = 50;
    CardBar();
    std::vector<int> frames;
    int empty = 0;
    for (const auto& d : pt::DrawCalls()) {
        if (d.kind == pt::DrawKind::Image && d.handle == gfx) {
            frames.push_back(d.frame);
            EXPECT_FLOAT_EQ(d.sx, 0.5f);
        }
        if (d.kind == pt::DrawKind::Rect) {
            ++empty;
            EXPECT_EQ(d.g, 20);
            EXPECT_FLOAT_EQ(d.w * d.sx, 32);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{8, 50}));
    EXPECT_EQ(empty, 3);
}

// Only runend 99 marks the record as quit. runend 1 and every other field give the same record in
// both passes.
TEST_F(RunHudTest, RecordOfARunAndItsQuitFlag) {
    MyName = "Tester";
    GameLevel = 2;
    GameMode = 1;
    GameFlags = 5;
    MyBest[30] = 0;
    for (int end : {1, 99}) {
        runend = end;
        const Scores s = RunRecord();
        EXPECT_EQ(s.Quit, end == 99 ? 1 : 0);
        EXPECT_EQ(s.Name, "Tester");
        EXPECT_EQ(s.Score, 0);
        EXPECT_EQ(s.Level, 2);
        EXPECT_EQ(s.GameMode, 1);
        EXPECT_EQ(s.GameFlags, 5);
        EXPECT_EQ(s.Best[0], 0);
    }
}

// EndRun draws the title once, flips, waits 1500 clock units, then asks the name. It then files a
// third record among timestamps 10 and 20, keeping the list newest first, and points High at it.
TEST_F(RunHudTest, EndOfRunShowsGameOverWaitsAndFilesTheRecordNewestFirst) {
    Scores old;
    old.Timestamp = 10;
    old.Name = "old";
    Highscores.push_back(old);
    Scores newer;
    newer.Timestamp = 20;
    newer.Name = "newer";
    Highscores.push_back(newer);
    runend = 99;
    InGame = 1;
    // FakeFont(20, 40) gives a glyph size used in the centring check below. For the 9 letters of
    // "Game Over" that is x = 640 - 90 = 550 and y = 480 - 20 = 460.
    Font[5] = pt::FakeFont(20, 40);
    const int64_t before = pt::Clock();
    // The title is on screen for the whole wait, and the name is asked only after it.
    int flips = 0, delays = 0;
    bool titleShown = false;
    int64_t waited = 0;
    int inGameDuringWait = -1;
    pt::OnFlip([&] {
        // Only the first flip is inspected: the Game Over picture, shown before the wait.
        if (++flips > 1) return;
        for (const auto& d : pt::DrawCalls())
            titleShown = titleShown || (d.kind == pt::DrawKind::Text && d.text == "Game Over" && d.b == 0);
    });
    pt::OnDelay([&] {
        // The first delay is the Game Over wait. It records the time spent and checks that InGame
        // is still 1 during it. Every delay still answers the name screen so that EndRun can
        // return.
        if (++delays == 1) {
            waited = pt::Clock() - before;
            inGameDuringWait = InGame;
            EXPECT_EQ(flips, 1) << "the picture flipped once, before the wait";
        }
        nametest::AnswerNameScreen();
    });
    EndRun();
    pt::OnFlip(nullptr);
    pt::OnDelay(nametest::AnswerNameScreen);
    EXPECT_TRUE(titleShown);
    EXPECT_EQ(waited, 1500);
    EXPECT_GE(pt::Clock() - before, 1500);
    EXPECT_EQ(inGameDuringWait, 1);
    EXPECT_EQ(InGame, 0);
    int white = 0, dark = 0, yellow = 0;
    const pt::DrawCall* top = nullptr;
    std::set<std::pair<int, int>> whiteAt, darkAt;
    for (const auto& d : pt::DrawCalls()) {
        if (d.kind != pt::DrawKind::Text || d.text != "Game Over") continue;
        EXPECT_EQ(d.handle, Font[5]);
        // Full size and opaque, whatever the last frame's particles left set.
        EXPECT_EQ(d.sx, 1);
        EXPECT_EQ(d.alpha, 1);
        // White copies fill a 7 by 7 square of offsets, which makes 49. Dark copies fill a 5 by 5
        // square, which makes 25. Their positions are compared with those squares below.
        if (d.r == 255 && d.g == 255 && d.b == 255) ++white, whiteAt.insert({int(d.x), int(d.y)});
        if (d.r == 8) ++dark, darkAt.insert({int(d.x), int(d.y)});
        if (d.r == 255 && d.g == 255 && d.b == 0) ++yellow;
        top = &d;
    }
    EXPECT_EQ(white, 49);
    EXPECT_EQ(dark, 25);
    EXPECT_EQ(yellow, 1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->b, 0) << "the yellow copy on top";
    // Centred on the screen's centre, the yellow copy over a white outline three units wide and a
    // dark one two units wide, one copy at every offset.
    EXPECT_EQ(top->x, 640 - 9 * 20 / 2);
    EXPECT_EQ(top->y, 480 - 40 / 2);
    std::set<std::pair<int, int>> whiteWant, darkWant;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            whiteWant.insert({int(top->x) + dx, int(top->y) + dy});
            if (std::abs(dx) <= 2 && std::abs(dy) <= 2) darkWant.insert({int(top->x) + dx, int(top->y) + dy});
        }
    EXPECT_EQ(whiteAt, whiteWant);
    EXPECT_EQ(darkAt, darkWant);
    ASSERT_EQ(Highscores.size(), 3u);
    ASSERT_NE(High, nullptr);
    EXPECT_EQ(High->Quit, 1);
    std::vector<int64_t> order;
    for (const Scores& s : Highscores) order.push_back(s.Timestamp);
    // The timestamps are read in reverse and must be ascending, so the list is newest first.
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend())) << "newest first";
    bool listed = false;
    for (const Scores& s : Highscores) listed = listed || &s == High;
    EXPECT_TRUE(listed);
}

// From the title screen's start to "Game Over": walk, fire every style, open a chest, die.
TEST_F(RunHudTest, ScriptedRunFromTheTitleToGameOver) {
    // The whole program flow runs here, starting at TitleScreen. Every scripted input comes from
    // the flip hook, and each throw of ProcessExit stops a run that strayed, with its own code.
    SetDefaultOptions();
    Options[12] = 50;
    UseFPS = 60;
    optin = -300;
    InGame = 0;
    OptionScreen = 0;

    int titleFrame = 0, runFrame = 0;
    bool chestOpened = false, walked = false;
    int startPx = 0;
    std::vector<int> stylesFired;
    int shots = 0, styleBefore = 0;
    int flips = 0;
    pt::OnFlip([&] {
        // After 3000 flips the test reports where the loop got to, then leaves through ProcessExit
        // 3 instead of hanging.
        if (++flips > 3000) {
            ADD_FAILURE() << "title frame " << titleFrame << ", run frame " << runFrame << ", runend " << runend
                          << ", weapons " << weapons.size() << ", health " << phealth;
            throw plat::ProcessExit{3};
        }
        if (flips % 100 == 0) pt::ClearDrawCalls();
        // Title flips are counted before and after the run. Fire is held from title frame 2 to
        // frame 4, and Esc is pressed at frame 10. If the title screen is still showing past frame
        // 50, the test leaves with code 1.
        if (InGame == 0) {
            ++titleFrame;
            if (titleFrame == 2) pt::PressKey(KeyV[ActFire]);
            if (titleFrame == 4) pt::ReleaseKey(KeyV[ActFire]);
            if (titleFrame == 10) pt::PressKey(vk::Esc);
            if (titleFrame > 50) throw plat::ProcessExit{1};
            return;
        }
        // Run frames are those after the first slot fill; the build screen's flips come before.
        if (weapons.size() < 19) {
            pt::ReleaseAll();  // the start key is let go while the dungeon is built
            return;
        }
        if (runend != 0) return;
        ++runFrame;
        // A shot fires the style derived in the frame before.
        if (Played(8) > shots) stylesFired.push_back(styleBefore);
        shots = Played(8);
        styleBefore = weStyle;
        if (runFrame == 1) {
            startPx = px;
            pt::SetKey(KeyV[ActRight], true);
        }
        if (runFrame == 20) {
            pt::SetKey(KeyV[ActRight], false);
            walked = px != startPx || pox != 0;
            // plevel 7 allows every style to be chosen.
            plevel = 7;  // every style allowed
        }
        if (runFrame >= 20 && runFrame <= 27) {
            // In frames 20 to 26, digit runFrame - 19 is the only digit held, which selects styles
            // 1 to 7 in turn. Fire is held from frame 21, so each shot uses the style selected the
            // frame before.
            for (int d = 1; d <= 7; ++d) pt::SetKey(vk::Digit0 + d, d == runFrame - 19);
            pt::SetKey(KeyV[ActFire], runFrame >= 21);
            weNewload = 0;
        }
        if (runFrame == 28) {
            pt::ReleaseAll();
            // Onto a chest's cell, then the use key.
            for (iture& f : furniture)
                if (KindIn(f.n, kind::ChestFirst, kind::ChestLast)) {
                    px = f.x;
                    py = f.y;
                    break;
                }
            pt::SetKey(KeyV[ActUse], true);
        }
        if (runFrame == 29) {
            // A pop-up of 5 or more is a found card on offer, which means the chest opened.
            chestOpened = Card[6] >= 5;
            pt::ReleaseAll();
        }
        if (runFrame == 30) {
            // Monsters all over the player.
            for (int i = 0; i < 25; ++i) {
                die m;
                m.x = px;
                m.y = py;
                m.stp = 4;
                m.hp = 4;
                baddies.push_back(m);
            }
        }
        if (runFrame > 200) throw plat::ProcessExit{2};
    });
    TitleScreen();
    pt::OnFlip(nullptr);

    EXPECT_TRUE(walked);
    // Exactly one shot per style, in the order 1 to 7. Effect 8 is started seven times in total.
    EXPECT_EQ(stylesFired, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(chestOpened);
    EXPECT_EQ(runend, 1);
    EXPECT_EQ(phealth, 0);
    EXPECT_EQ(InGame, 0);
    // The run files exactly one record, not quit, under MyName, and High points at it.
    ASSERT_EQ(Highscores.size(), 1u);
    EXPECT_EQ(High, &Highscores.front());
    EXPECT_EQ(High->Quit, 0);
    EXPECT_EQ(High->Name, MyName);
    EXPECT_EQ(Played(8), 7) << "one shot of each style";
}

}  // namespace

// The end of a run: the picture behind "Game Over" in every display mode and with a pop-up open,
// the pieces that end a run, and the frame in which the run ends.
#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "engine/key_codes.h"
#include "game/furniture_kinds.h"
#include "game/game.h"
#include "game/run_end.h"
#include "platform/input.h"
#include "run_fixture.h"

namespace {

namespace pt = plat::test;

class RunEndTest : public runtest::RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        keep_.swap(Highscores);
        High = nullptr;
    }
    void TearDown() override {
        pt::OnFlip(nullptr);
        Highscores.swap(keep_);
        High = nullptr;
        RunRoomTest::TearDown();
    }

    static bool HasText(const std::vector<pt::DrawCall>& calls, const std::string& text) {
        for (const auto& d : calls)
            if (d.kind == pt::DrawKind::Text && d.text == text) return true;
        return false;
    }
    static int Frames(const std::vector<pt::DrawCall>& calls, int image, int frame = -1) {
        int count = 0;
        for (const auto& d : calls)
            if (d.kind == pt::DrawKind::Image && d.handle == image && (frame < 0 || d.frame == frame)) ++count;
        return count;
    }

    // The first draw of a frame of an image, or null.
    static const pt::DrawCall* Find(const std::vector<pt::DrawCall>& calls, int image, int frame) {
        for (const auto& d : calls)
            if (d.kind == pt::DrawKind::Image && d.handle == image && d.frame == frame) return &d;
        return nullptr;
    }

    // The end of the run, and what it drew before the first "Game Over".
    static std::vector<pt::DrawCall> PictureUnderGameOver() {
        pt::ClearDrawCalls();
        EndRun();
        std::vector<pt::DrawCall> out;
        for (const auto& d : pt::DrawCalls()) {
            if (d.kind == pt::DrawKind::Text && d.text == "Game Over") break;
            out.push_back(d);
        }
        return out;
    }

    // Far more flips than the build screen and a run's frames take together.
    static constexpr int kFlipLimit = 200;

    // One whole run. frame(n) runs at the flip that ends run frame n (from 1), the last one too,
    // and may prepare the next frame. Answers the number of run frames.
    static int PlayRun(const std::function<void(int)>& frame) {
        int n = 0, flips = 0;
        bool ended = false;
        pt::OnFlip([&] {
            // A run whose slots never fill would never count a frame: it fails instead of running on.
            if (++flips > kFlipLimit && !ended) {
                ADD_FAILURE() << "no run frame came";
                runend = 99;
                ended = true;
            }
            // The build screen's flips come before the first slot fill; the end's after the last frame.
            if (weapons.size() < 19 || ended) return;
            ++n;
            ended = runend != 0;
            if (!ended && n > 30) {
                ADD_FAILURE() << "the run did not end";
                runend = 99;
            }
            frame(n);
        });
        PlayGame();
        pt::OnFlip(nullptr);
        pt::ReleaseAll();
        return n;
    }

    // A piece alone in the world on the player's cell, and the use key held.
    static void PieceUnderThePlayer(int kind) {
        furniture.clear();
        furniture.push_back({px, py, kind, 0});
        pt::SetKey(KeyV[ActUse], true);
    }

private:
    std::list<Scores> keep_;
};

TEST_F(RunEndTest, GameOverShowsTheLastFrameAsSeenWithItsPopupInEveryMode) {
    struct Case {
        const char* name;
        bool slowSystem;  // the last frame shown, so the frame routine leaves a skipped one due
        int popup;        // Card[6] before the last frame
        int health, experience;
        int button;  // mouse button held in the last frame, 0 none
        const char* heading;
        int popupAfter;
        // Mouse buttons pressed after the last frame and held through the wait: 1 left, 2 right,
        // 3 both. Their latches are clear, so a screen that read them would act.
        int heldInWait;
    };
    const Case cases[] = {
        {"slow system, book open", true, 3, 20, 0, 0, "You Found a Book!", 3, 0},
        {"level-up notice opened in the death frame", false, 0, 0, 25, 0, "Level Up!", 4, 0},
        {"slow system, book closed by a click in the last frame", true, 3, 20, 0, 2, "You Found a Book!", 0, 0},
        {"book open, both buttons held through the wait", false, 3, 20, 0, 0, "You Found a Book!", 3, 3},
        {"level-up notice opened in the death frame, right button held through the wait", false, 0, 0, 25, 0,
         "Level Up!", 4, 2},
        // The chest's own card on offer, the pointer over the first slot: a left click would store
        // the card there and take the chest out of the world.
        {"found card on offer, left button held over a slot through the wait", true, 9, 20, 0, 0, "You Found...", 9,
         1},
    };
    const int firstLevel = plevel, firstNext = pnext;  // every row's experience counts from these
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plevel = firstLevel;
        pnext = firstNext;
        weapons.clear();
        weapons.push_back({.pos = 1, .element = 1, .style = 1});
        weapons.push_back({.pos = 2, .element = 3, .style = 2});
        bullets.clear();
        AddBullet(97, 100, 2, 1);  // still, in flight through the last frame
        furniture.clear();
        furniture.push_back({102, 100, kind::ChestFirst, 9});
        baddies.clear();
        AddMonster(100, 104, 2, 4);
        Options[7] = c.slowSystem ? 1 : 0;
        SkipDraw = 0;
        Card[6] = c.popup;
        const bool offer = c.popup >= 5;
        furnPutBack = offer ? &furniture.front() : nullptr;
        foundstate = offer ? 3 : 0;
        const int slotX = VScrw / 2 - 221 + 32, slotY = VScrh / 2 + 90 + 32;
        pt::SetMouse(offer ? slotX : 0, offer ? slotY : 0);
        mx = offer ? slotX : 0;
        my = offer ? slotY : 0;
        phealth = c.health;
        pexp = c.experience;
        runend = 0;
        if (c.button) pt::SetMouseButton(c.button, true);
        RunFrame();
        if (fps(UseFPS, 0, 1) == 99) runend = 99;
        runend = 1;
        ASSERT_EQ(Card[6], c.popupAfter);
        ASSERT_EQ(SkipDraw, 1);
        const int clicks = Played(10);
        const int latches[] = {mlatch, wblatch, firelatch};
        if (c.heldInWait & 1) pt::SetMouseButton(1, true);
        if (c.heldInWait & 2) pt::SetMouseButton(2, true);
        if (c.heldInWait != 0) {
            // Let go as the wait ends (its delay is the end's first): the name screen after it
            // waits for a held left button to go up.
            pt::OnDelay([] {
                pt::SetMouseButton(1, false);
                pt::SetMouseButton(2, false);
                pt::OnDelay(nametest::AnswerNameScreen);
            });
        }

        const auto picture = PictureUnderGameOver();
        EXPECT_GT(Frames(picture, bga) + Frames(picture, bgb), 0) << "the map";
        EXPECT_EQ(Frames(picture, fgfx, kind::ChestFirst), 1) << "the furniture";
        EXPECT_EQ(Frames(picture, bgfx), 3) << "the monster";
        EXPECT_EQ(Frames(picture, gfx, 0), 1) << "the player";
        EXPECT_EQ(Frames(picture, gfx, 8), 1) << "the weapon's element icon";
        EXPECT_EQ(Frames(picture, gfx, 24), 1) << "the weapon's style icon";
        const pt::DrawCall* firing = Find(picture, gfx, 8);
        ASSERT_NE(firing, nullptr);
        for (int frame : {10, 25}) {
            SCOPED_TRACE(frame);
            const pt::DrawCall* icon = Find(picture, gfx, frame);
            ASSERT_NE(icon, nullptr) << "the switch weapon's icons";
            EXPECT_EQ(Frames(picture, gfx, frame), 1);
            EXPECT_FLOAT_EQ(icon->alpha, 0.7f) << "fainter";
            EXPECT_FLOAT_EQ(icon->y - firing->y, 35) << "below the firing weapon's";
        }
        const pt::DrawCall* core = Find(picture, gfx, 13);
        ASSERT_NE(core, nullptr) << "the bullet in flight";
        EXPECT_EQ(Frames(picture, gfx, 13), 1);
        EXPECT_EQ(core->blend, plat::BlendMode::Alpha);
        EXPECT_TRUE(HasText(picture, "Health " + std::to_string(phealth)));
        EXPECT_TRUE(HasText(picture, c.heading)) << "the pop-up the last frame drew";
        EXPECT_EQ(Card[6], c.popupAfter) << "the picture acts on no input";
        EXPECT_EQ(Played(10), clicks) << "nothing closed or picked";
        EXPECT_EQ(mlatch, latches[0]);
        EXPECT_EQ(wblatch, latches[1]);
        EXPECT_EQ(firelatch, latches[2]);
        for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(Card[slot], 0) << "slot " << slot;
        ASSERT_EQ(furniture.size(), 1u) << "the chest stays in the world";
        EXPECT_EQ(furnPutBack, offer ? &furniture.front() : nullptr);
        EXPECT_EQ(foundstate, offer ? 3 : 0);
        pt::ReleaseAll();
    }
}

TEST_F(RunEndTest, UsingAnyPieceOfKind29OrAboveEndsTheRunWithGameOver) {
    for (int kind : {29, 40, 41, 53, 64}) {
        SCOPED_TRACE(kind);
        const int frames = PlayRun([&](int n) {
            if (n != 1) return;
            PieceUnderThePlayer(kind);
            pt::ClearDrawCalls();
        });
        EXPECT_EQ(frames, 2) << "used in the second frame, the run ends after it";
        EXPECT_EQ(runend, 1);
        int yellow = 0;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Text && d.text == "Game Over" && d.b == 0) ++yellow;
        EXPECT_EQ(yellow, 1);
        ASSERT_NE(High, nullptr);
        EXPECT_EQ(High->Quit, 0);
        EXPECT_EQ(InGame, 0);
        InGame = 1;
    }
}

TEST_F(RunEndTest, ARunStartsWithEmptyCardSlotsAndNoPopupWhateverTheRunBeforeCarried) {
    // The first run ends carrying a card in every slot, with the book screen open.
    PlayRun([](int n) {
        if (n != 1) return;
        for (int slot = 1; slot <= 5; ++slot) Card[slot] = 30 + slot;
        Card[6] = 3;
        runend = 1;
    });
    ASSERT_EQ(Card[1], 31) << "the end of a run keeps what it carried";
    InGame = 1;  // as the title screen sets it for the next run
    std::vector<int> firstFrame;
    PlayRun([&](int n) {
        if (n == 1) firstFrame.assign(std::begin(Card) + 1, std::begin(Card) + 7);
        runend = 1;
    });
    EXPECT_EQ(firstFrame, std::vector<int>(6, 0)) << "slots 1-5 and the pop-up";
}

TEST_F(RunEndTest, TheFrameThatEndsTheRunRunsAllItsSteps) {
    let* flying = nullptr;
    icle* fading = nullptr;
    bool lastFrameChecked = false;
    const int frames = PlayRun([&](int n) {
        if (n == 1) {
            // The exit used in the furniture step, early in the next frame; everything after it
            // must still run in that frame.
            PieceUnderThePlayer(kind::ExitTarget);
            pt::SetKey(KeyV[ActRight], true);
            baddies.clear();
            die m;
            m.x = px;
            m.y = py;
            m.ox = pox;
            m.oy = poy;
            m.hp = 4;
            m.stp = 4;
            m.spd = 0;
            baddies.push_back(m);
            bullets.clear();
            let b;
            b.x = b.y = -5000;  // off the grid: nothing stops it, nothing is near it
            b.xg = 1;
            b.t = 120;
            bullets.push_back(b);
            flying = &bullets.back();
            particles.clear();
            icle p;
            p.dx = 1;
            p.alp = 1;
            particles.push_back(p);
            fading = &particles.back();
            pexp = pnext;
            pt::ClearDrawCalls();
            return;
        }
        ASSERT_EQ(runend, 1);
        const auto& calls = pt::DrawCalls();
        EXPECT_EQ(phealth, 19) << "monsters";
        EXPECT_FLOAT_EQ(flying->x, -4999) << "bullets";
        EXPECT_EQ(facex, 16) << "the player";
        EXPECT_EQ(Frames(calls, gfx, 0), 1) << "the player's drawing";
        EXPECT_TRUE(HasText(calls, "Health 19")) << "the HUD";
        EXPECT_EQ(plevel, 1) << "the level-up test";
        EXPECT_TRUE(HasText(calls, "Level Up!")) << "the pop-up step";
        EXPECT_FLOAT_EQ(fading->x, 1) << "the particles";
        EXPECT_FLOAT_EQ(fading->alp, 0.98f);
        lastFrameChecked = true;
    });
    EXPECT_EQ(frames, 2) << "no frame after the one that set the end flag";
    EXPECT_TRUE(lastFrameChecked);
    ASSERT_NE(High, nullptr);
    EXPECT_EQ(High->Quit, 0);
}

TEST_F(RunEndTest, GameOverPictureKeepsEveryOverlayOfTheLastFrame) {
    dungeonmap = plat::CreateImage(512, 512, 1, 0);
    plevel = 4;  // the target arrow shows, the exit far off screen
    exitx = exity = 10;
    pexp = 0;
    Card[3] = 50;
    baddies.clear();
    furniture.clear();
    particles.clear();
    AddSpark(300, 300, 1900);
    RunFrame();
    runend = 1;

    const auto picture = PictureUnderGameOver();
    int minimap = 0, hudBar = 0, darkSlots = 0, barCards = 0, arrows = 0;
    for (const auto& d : picture) {
        minimap += d.kind == pt::DrawKind::SubImage && d.handle == dungeonmap;
        hudBar += d.kind == pt::DrawKind::Rect && d.w == 514 && d.h == 74;
        darkSlots += d.kind == pt::DrawKind::Rect && d.sx == 0.5f && d.g == 20;
        barCards += d.kind == pt::DrawKind::Image && d.handle == gfx && d.frame == 50 && d.sx == 0.5f;
        arrows += d.kind == pt::DrawKind::Image && d.handle == gfx && d.frame == 23 && d.sx == 0.8f;
    }
    EXPECT_EQ(minimap, 1);
    EXPECT_EQ(hudBar, 1);
    for (const char* label : {"Cards", "Weapons", "Use >", "Level 4 (25)", "Health 20"})
        EXPECT_TRUE(HasText(picture, label)) << label;
    EXPECT_EQ(barCards, 1) << "the card bar";
    EXPECT_EQ(darkSlots, 4) << "its empty slots";
    EXPECT_EQ(arrows, 1) << "the target arrow";
    EXPECT_EQ(Frames(picture, bgfx, 1900), 1) << "the particle";
}

TEST_F(RunEndTest, QuitOnThePauseScreenEndsTheRunWithAQuitRecord) {
    // The player lets go of Esc a moment after pressing it.
    int escWaits = 0;
    pt::OnDelay([&] {
        if (plat::KeyDown(vk::Esc) && ++escWaits > 5) pt::ReleaseKey(vk::Esc);
        nametest::AnswerNameScreen();
    });
    int pauseFrame = 0;
    PlayRun([&](int n) {
        if (n == 1) pt::PressKey(vk::Esc);
        if (InGame != 2) return;
        // Down to Quit, then Space on it.
        ++pauseFrame;
        if (pauseFrame == 2) pt::PressKey(vk::Down);
        if (pauseFrame == 3) pt::ReleaseKey(vk::Down);
        if (pauseFrame == 5) pt::PressKey(vk::Space);
    });
    pt::OnDelay(nametest::AnswerNameScreen);
    EXPECT_GT(pauseFrame, 0) << "the pause screen was shown";
    EXPECT_EQ(runend, 99);
    ASSERT_NE(High, nullptr);
    EXPECT_EQ(High->Quit, 1);
}

}  // namespace

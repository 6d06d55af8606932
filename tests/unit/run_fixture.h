// A run's world on the test backend: the dungeon fixture plus the run's state at its start values,
// stand-in images that record their draws, the default key bindings and numbered sounds whose
// plays can be counted.
#pragma once
#include <algorithm>
#include <iterator>

#include "audio/sfx.h"
#include "engine/frame.h"
#include "engine/key_codes.h"
#include "engine/settings.h"
#include "game/effects.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/weapons.h"
#include "scores/scores.h"
#include "tests/unit/dungeon_fixture.h"
#include "tests/unit/name_screen_answer.h"

namespace runtest {

namespace pt = plat::test;

inline constexpr int kSoundBase = 5000;  // effect n is the sound handle kSoundBase + n

// Every global starts from its load value (the shared reset runs before each test).
class RunTest : public dungeontest::DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        SetDefaultKeys();
        Options[12] = 50;
        Options[11] = 50;
        for (int n = 0; n <= 200; ++n) sfx[n] = kSoundBase + n;
        bga = plat::CreateImage(64, 64, 64, 0);
        bgb = plat::CreateImage(64, 64, 64, 0);
        gfx = plat::CreateImage(64, 64, 64, 0);
        bgfx = plat::CreateImage(16, 16, 1920, 0);
        fgfx = plat::CreateImage(32, 32, 300, 0);
        ResetRun();
        StartRunState();
        InGame = 1;
        pt::OnDelay(nametest::AnswerNameScreen);
    }

    // Times effect n was started.
    static int Played(int n) {
        int count = 0;
        for (const auto& c : pt::ChannelCalls())
            if (c.op == pt::ChannelOp::Cue && c.sound == kSoundBase + n) ++count;
        return count;
    }

    // Draws of one image.
    static int Draws(int image) {
        int count = 0;
        for (const auto& d : pt::DrawCalls())
            if (d.kind == pt::DrawKind::Image && d.handle == image) ++count;
        return count;
    }

    // The HUD texts with the death and level-up tests between them, in the frame's order.
    static void HudTextSteps() {
        HudLabels();
        LevelText();
        DeathTest();
        HealthText();
        LevelUpTest();
    }

    // A floor room (map 10, free) with its walls (map 0, blocked) around it.
    static void Room(int x0, int y0, int x1, int y1) {
        for (int x = x0 - 1; x <= x1 + 1; ++x)
            for (int y = y0 - 1; y <= y1 + 1; ++y) {
                const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                map[CellIndex(x, y)] = inside ? 10 : 0;
                tile[CellIndex(x, y)] = inside ? 0 : 1;
            }
    }

    // The player at a cell, the camera still with the player's cell at screen (sx, sy).
    static void PlaceAt(int x, int y, int sx = 640, int sy = 480) {
        px = x;
        py = y;
        pox = poy = 0;
        scrx = aimx = x * 48.0f - sx;
        scry = aimy = y * 48.0f - sy;
        psx = sx;
        psy = sy;
    }

    static die& AddMonster(int x, int y, int colourClass, int hp, int dead = 0) {
        die m;
        m.x = x;
        m.y = y;
        m.n = (colourClass - 1) * 80 + 5;
        m.hp = hp;
        m.stp = 4;
        m.spd = 0;
        m.dead = dead;
        baddies.push_back(m);
        return baddies.back();
    }

    // A still, opaque particle of frame n of the monster sheet, at a screen position.
    static void AddSpark(float sx, float sy, int n) {
        icle p;
        p.x = scrx + sx;
        p.y = scry + sy;
        p.n = n;
        p.alp = 1;
        particles.push_back(p);
    }

    // A bullet at the centre of a cell, still.
    static let& AddBullet(int x, int y, int element, int damage) {
        let b;
        b.x = x * 48.0f + 24;
        b.y = y * 48.0f + 24;
        b.n = element;
        b.p = damage;
        b.t = 120;
        bullets.push_back(b);
        return bullets.back();
    }
};

// The player in the middle of a 21 × 21 room, its cell drawn at the screen's centre.
class RunRoomTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        Room(90, 90, 110, 110);
        PlaceAt(100, 100);
    }
};

}  // namespace runtest

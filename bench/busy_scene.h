// A busy moment of a run, shared by the run-frame benchmarks: a generated dungeon, the self-test's
// largest budgets, 300 active monsters of all four colours, 200 bullets (50 homing) of every
// element and 500 particles about the player. Restore() puts the scene back before each frame,
// so every frame measured does the same work however the last one ended.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/settings.h"
#include "game/dungeon.h"
#include "game/images.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/random.h"

namespace bench {

struct BusyScene {
    TList<die> monsters;
    TList<let> shots;
    TList<icle> sparks;
    int playerX = 0, playerY = 0;
    float camX = 0, camY = 0;

    void Build(int seed) {
        ResetRun();
        BuildMap(seed);
        StartRunState();
        // The budgets of the fastest machine the self-test knows.
        DrawMax[1] = 13999;
        DrawMax[2] = 100;
        DrawMax[3] = 5999;
        plat::SeedRnd(seed);
        playerX = px;
        playerY = py;
        camX = scrx;
        camY = scry;
        const int spanX = VScrw / 48 / 2 + 10, spanY = VScrh / 48 / 2 + 10;
        for (int tries = 0; monsters.size() < 300 && tries < 1000000; ++tries) {
            const int x = px + plat::Rand(-spanX, spanX), y = py + plat::Rand(-spanY, spanY);
            if (!OnMap(x, y) || map[CellIndex(x, y)] <= 0 || std::abs(x - px) + std::abs(y - py) < 3) continue;
            die m;
            m.x = x;
            m.y = y;
            m.stp = plat::Rand(2, 4) * 2;
            m.hp = 4 * plat::Rand(1, 4);
            m.spd = plat::Rand(2, 5);
            m.n = plat::Rand(0, 319);
            m.dead = plat::Rand(0, 9) == 0 ? 1 : 0;
            monsters.push_back(m);
        }
        for (int i = 0; i < 200; ++i) {
            let b;
            b.x = scrx + static_cast<float>(plat::Rnd(0, VScrw));
            b.y = scry + static_cast<float>(plat::Rnd(0, VScrh));
            b.n = 1 + i % 4;
            b.p = 1;
            b.t = 120;
            b.r = static_cast<float>(plat::Rnd(0, 360));
            b.rg = 8;
            b.xg = static_cast<float>(plat::Rnd(-8, 8));
            b.yg = static_cast<float>(plat::Rnd(-8, 8));
            b.path = i < 50 ? 1 : 0;
            shots.push_back(b);
        }
        for (int i = 0; i < 500; ++i) {
            icle p;
            p.x = scrx + static_cast<float>(plat::Rnd(0, VScrw));
            p.y = scry + static_cast<float>(plat::Rnd(0, VScrh));
            p.dx = static_cast<float>(plat::Rnd(-6, 6));
            p.dy = static_cast<float>(plat::Rnd(-6, 6));
            p.n = plat::Rand(0, 1896);
            p.alp = static_cast<float>(plat::Rnd(0.2, 1));
            sparks.push_back(p);
        }
    }

    void Restore() const {
        baddies = monsters;
        bullets = shots;
        particles = sparks;
        px = playerX;
        py = playerY;
        pox = poy = 0;
        scrx = aimx = camX;
        scry = aimy = camY;
        phealth = 20;
        runend = 0;
        Card[6] = 0;
    }
};

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Prints the median and the 99th percentile of a set of frame times.
inline void Report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    const double p99 = times[std::min(n - 1, static_cast<size_t>(n * 0.99))];
    std::printf("%-44s median %7.3f ms   p99 %7.3f ms   (%zu frames)\n", what, median, p99, n);
}

}  // namespace bench

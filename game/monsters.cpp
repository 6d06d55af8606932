// The monster step: animation, the chase, bullet hits, contact with the player and the drawing of
// every monster near enough to the screen to take part.
#include <algorithm>
#include <cmath>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "game/effects.h"
#include "game/images.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/run_view.h"
#include "game/world.h"
#include "platform/draw.h"

namespace {

constexpr float kActiveMargin = 720;  // monsters farther off the screen (× zoom) are frozen
constexpr int kCorpseExperience = 4;

int MonsterScreenX(const die& m) { return static_cast<int>(m.x * 64 * zoom + m.ox * zoom - scrx); }
int MonsterScreenY(const die& m) { return static_cast<int>(m.y * 64 * zoom + m.oy * zoom - scry); }

bool MonsterActive(int bx, int by) {
    const float margin = kActiveMargin * zoom;
    return bx > -margin && by > -margin && bx < VScrw + margin && by < VScrh + margin;
}

int ColourClass(const die& m) { return m.n / 80 + 1; }

void Chase(die& m) {
    if (px > m.x && m.x < MapSide - 2 && tile[CellIndex(m.x + 1, m.y)] == 0) m.ox += m.spd;
    if (px < m.x && m.x > 1 && tile[CellIndex(m.x - 1, m.y)] == 0) m.ox -= m.spd;
    if (py > m.y && m.y < MapSide - 2 && tile[CellIndex(m.x, m.y + 1)] == 0) m.oy += m.spd;
    if (py < m.y && m.y > 1 && tile[CellIndex(m.x, m.y - 1)] == 0) m.oy -= m.spd;
    if (m.ox > 32) { m.ox -= 64; m.x += 1; }
    if (m.ox < -32) { m.ox += 64; m.x -= 1; }
    if (m.oy > 32) { m.oy -= 64; m.y += 1; }
    if (m.oy < -32) { m.oy += 64; m.y -= 1; }
}

// The bullets that hit a monster, walked to the end of the list. Answers true when a hit removed
// it: the walk goes on with the same rules after that, so every bullet over it is spent on it.
bool TakeHits(die& m, int bx, int by, int c) {
    const float half = 32 * zoom;
    const float cx = bx + half, cy = by + half;
    bool removed = false;
    for (auto it = bullets.begin(); it != bullets.end();) {
        const let& b = *it;
        const int bsx = static_cast<int>(b.x - scrx), bsy = static_cast<int>(b.y - scry);
        if (!(std::fabs(bsx - cx) < CellSize() && std::fabs(bsy - cy) < CellSize())) {
            ++it;
            continue;
        }
        const bool matching = b.n == c;
        const int ex = static_cast<int>(bsx + half), ey = static_cast<int>(bsy + half);
        m.hp -= b.p;
        event(EvHit, ex, ey, c - 1);
        if (matching) {
            m.hp -= b.p;
            event(EvHit, ex, ey, c - 1);
        }
        if (m.hp <= 0) {
            m.hp = 0;
            const int mx0 = static_cast<int>(bx + half), my0 = static_cast<int>(by + half);
            if (matching) {
                m.dead = 1;
                event(EvCorpse, mx0, my0, c - 1);
            } else {
                removed = true;
                event(EvVanished, mx0, my0, c - 1);
            }
        }
        if (bul == &*it) bul = nullptr;
        it = bullets.erase(it);
    }
    return removed;
}

// Contact with the player: a live monster costs health, a corpse gives experience; both go.
bool TouchPlayer(const die& m, int bx, int by) {
    const float half = 32 * zoom;
    const float dx = (bx + half) - (psx + half), dy = (by + half) - (psy + half);
    if (!(std::fabs(dx) < CellSize() && std::fabs(dy) < CellSize())) return false;
    const int ex = static_cast<int>(psx + half), ey = static_cast<int>(psy + half);
    if (m.dead == 0) {
        phealth -= 1;
        event(EvTouched, ex, ey, 0);
    } else {
        pexp += kCorpseExperience;
        event(EvCollected, ex, ey, 0);
    }
    return true;
}

void DrawMonster(const die& m, int bx, int by, int c) {
    const int f = 6 * m.n + m.anm / m.stp;
    SetCol(0, 0, 0, 0.5f);
    SetSize(4 * zoom, 2 * zoom);
    drawimg(bgfx, bx + 2, static_cast<int>(by + 34 * zoom), f, 3);
    SetSize(4 * zoom, 4 * zoom);
    SetCol(255, 255, 255);
    drawimg(bgfx, bx, by, f, 3);
    Blend(3);
    SetCol(255, 255, 255, 0.5f);
    drawimg(bgfx, bx, by, f, 3);
    Blend(1);
    if (m.dead != 0) return;
    static const int kClass[5][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {180, 180, 180}};
    SetSize(zoom);
    SetCol(0, 0, 0, 1);
    plat::DrawRect(static_cast<float>(bx), static_cast<float>(by - 8), 64, 6);
    const int k = std::clamp(c, 0, 4);
    SetCol(kClass[k][0], kClass[k][1], kClass[k][2], 1);
    plat::DrawRect(static_cast<float>(bx), static_cast<float>(by - 8), static_cast<float>(4 * m.hp), 6);
}

}  // namespace

void MonsterStep() {
    SetSize(4 * zoom);
    SetCol(255, 255, 255, 1);
    for (auto it = baddies.begin(); it != baddies.end();) {
        die& m = *it;
        bad = &m;
        int bx = MonsterScreenX(m), by = MonsterScreenY(m);
        m.anm += 1;
        if (m.anm / m.stp > 3) m.anm = 0;
        if (!MonsterActive(bx, by)) {
            ++it;
            continue;
        }
        const int c = ColourClass(m);
        // A monster removed by a bullet still has its contact and its drawing in this frame; it is
        // only marked, and leaves the list once, at the end of its own turn.
        bool removed = false;
        if (m.dead == 0) {
            Chase(m);
            removed = TakeHits(m, bx, by, c);
        }
        if (TouchPlayer(m, bx, by)) removed = true;
        if (m.dead != 0) m.anm = m.stp * 5;
        DrawMonster(m, bx, by, c);
        if (removed) {
            if (bad == &m) bad = nullptr;
            it = baddies.erase(it);
        } else {
            ++it;
        }
    }
}

void DrawMonsters() {
    for (const die& m : baddies) {
        const int bx = MonsterScreenX(m), by = MonsterScreenY(m);
        if (MonsterActive(bx, by)) DrawMonster(m, bx, by, ColourClass(m));
    }
}

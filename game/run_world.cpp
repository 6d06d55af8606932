// The world's rules within a frame: background, map, furniture and its use, monsters, the player
// and the camera, the target arrow, latches, death and levels, particles.
#include <algorithm>
#include <cmath>

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/strings.h"
#include "game/furniture_kinds.h"
#include "game/images.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/sfx_ids.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/runtime.h"

float bghue = 0;
int exitx = 0, exity = 0;
int exitseen = 0;
int mcx = -1, mcy = -1;
int pox = 0, poy = 0;
int facex = 0, facey = 0;
int runspeed = 8;

void ResetFrameStateGlobals() {
    bghue = 0;
    exitx = exity = 0;
    exitseen = 0;
    mcx = mcy = -1;
    pox = poy = 0;
    facex = facey = 0;
    runspeed = 8;
}

namespace {

constexpr int kWalk = 8, kRun = 16;
constexpr int kFacing = 16;
constexpr float kActiveMargin = 720;  // monsters farther off the screen (× zoom) are frozen
constexpr int kCorpseExperience = 4;
constexpr int kLevelStep = 25;
constexpr int kArrowFrame = 23;

float Cell() { return 64 * zoom; }

// Screen position of a cell's top-left corner.
int CellScreenX(int x) { return static_cast<int>(x * 64 * zoom - scrx); }
int CellScreenY(int y) { return static_cast<int>(y * 64 * zoom - scry); }

bool CellVisible(int sx, int sy) {
    return sx > -Cell() && sy > -Cell() && sx < VScrw + Cell() && sy < VScrh + Cell();
}

// Off the grid counts as blocked: the player never walks out of the world.
bool Blocks(int x, int y) { return !OnMap(x, y) || tile[CellIndex(x, y)] == 1; }

bool PlayerFree() { return Card[6] == 0 || Card[6] == 4; }

// The first and last column (or row) whose screen position can pass the visibility test.
void VisibleSpan(float camera, int screen, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::floor((camera - Cell()) / Cell())) - 1);
    last = std::min(MapSide - 1, static_cast<int>(std::ceil((camera + screen + Cell()) / Cell())) + 1);
}

void UsePiece(iture& f) {
    const int k = f.n;
    if (KindIn(k, kind::ChestFirst, kind::ChestLast)) {
        foundstate = 3;
        furnPutBack = &f;
        Card[6] = f.hasgot;
        event(EvChest, 0, 0, 0);
    } else if (KindIn(k, kind::CabinetFirst, kind::CabinetLast)) {
        Card[6] = 2;
    } else if (KindIn(k, kind::BookcaseFirst, kind::BookcaseLast)) {
        bookexp = plat::Rand(1, 3) * 5;
        pexp += bookexp;
        Card[6] = 3;
    } else if (KindIn(k, kind::WorkbenchFirst, kind::WorkbenchLast)) {
        Card[6] = 1;
        PutTo = 0;
        wblatch = 1;
    } else if (k >= kind::RunEndFirst) {
        runend = 1;
    }
}

// Draws a piece when it is on screen; answers whether it was.
bool DrawPiece(const iture& f) {
    const int fx = CellScreenX(f.x), fy = CellScreenY(f.y);
    if (!CellVisible(fx, fy)) return false;
    drawimg(fgfx, fx, fy, f.n, 1);
    return true;
}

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
        if (!(std::fabs(bsx - cx) < Cell() && std::fabs(bsy - cy) < Cell())) {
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
    if (!(std::fabs(dx) < Cell() && std::fabs(dy) < Cell())) return false;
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

bool Beside(int x, int y) {
    return (std::abs(px - x) < 2 && py == y) || (px == x && std::abs(py - y) < 2);
}

void BackgroundStep() {
    CLS3d(1);
    AddGradient();
    ColorHSL(static_cast<int>(bghue), 200, 30);
    int r = 0, g = 0, b = 0;
    plat::GetColor(r, g, b);
    AimGradR = r / 250.0f;
    AimGradG = g / 250.0f;
    AimGradB = b / 250.0f;
    bghue += 0.1f;
    if (bghue >= 256) bghue -= 256;
}

void CameraGlide() {
    scrx -= (scrx - aimx) / 16;
    scry -= (scry - aimy) / 16;
}

void MapStep() {
    ResetDraw();
    mcx = mcy = -1;
    SetSize(zoom);
    // Only the columns and rows that can be on screen are visited; the visibility test below still
    // decides, so the same cells are drawn in the same order as a walk over the whole grid.
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    VisibleSpan(scrx, VScrw, x0, x1);
    VisibleSpan(scry, VScrh, y0, y1);
    for (int x = x0; x <= x1; ++x) {
        const int sx = CellScreenX(x);
        for (int y = y0; y <= y1; ++y) {
            const int sy = CellScreenY(y);
            if (!CellVisible(sx, sy)) continue;
            if (mx >= sx && my >= sy && mx <= sx + Cell() && my <= sy + Cell()) {
                mcx = x;
                mcy = y;
            }
            const int i = CellIndex(x, y);
            const int frame = (7 * x + y) % 64;
            if (map[i] == 0) {
                SetCol(lr, lg, lb);
                drawimg(bga, sx, sy, frame, 1);
            } else if (map[i] > 0) {
                ColorHSL(tile[i], 100, 10 * map[i]);
                drawimg(bgb, sx, sy, frame, 1);
            }
        }
    }
}

void FurnitureStep() {
    SetSize(2 * zoom);
    SetCol(255, 255, 255, 1);
    exitseen = 0;
    const bool use = PlayKey(ActUse, 1) != 0;
    for (iture& f : furniture) {
        furn = &f;
        if (f.n == kind::ExitTarget) {
            exitx = f.x;
            exity = f.y;
        }
        if (use && Card[6] == 0 && Beside(f.x, f.y)) UsePiece(f);
        if (DrawPiece(f) && f.n == kind::ExitTarget) exitseen = 1;
    }
}

void DrawFurniture() {
    SetSize(2 * zoom);
    SetCol(255, 255, 255, 1);
    for (const iture& f : furniture) DrawPiece(f);
}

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

void SpeedAndFloorClick() {
    SetSize(zoom);
    runspeed = PlayKey(ActRun, 1) ? kRun : kWalk;
    if (OnMap(mcx, mcy) && !Mousein(VScrw / 2 - 257, VScrh - 74, 514, 74) && plat::MouseDown(1) &&
        mlatch == 0 && map[CellIndex(mcx, mcy)] > 0 && PlayerFree())
        mlatch = 1;
}

void PlayerStep() {
    facex = facey = 0;
    if (PlayerFree()) {
        if (PlayKey(ActRight, 1)) {
            pox += runspeed;
            facex = kFacing;
        }
        if (pox > 0 && Blocks(px + 1, py)) pox = 0;
        if (PlayKey(ActLeft, 1)) {
            pox -= runspeed;
            facex = -kFacing;
        }
        if (pox < 0 && Blocks(px - 1, py)) pox = 0;
        if (PlayKey(ActUp, 1)) {
            poy -= runspeed;
            facey = -kFacing;
        }
        if (poy < 0 && Blocks(px, py - 1)) poy = 0;
        if (PlayKey(ActDown, 1)) {
            poy += runspeed;
            facey = kFacing;
        }
        if (poy > 0 && Blocks(px, py + 1)) poy = 0;
    }
    if (pox < -32) { pox += 64; px -= 1; }
    if (poy < -32) { poy += 64; py -= 1; }
    if (pox > 32) { pox -= 64; px += 1; }
    if (poy > 32) { poy -= 64; py += 1; }
    psx = static_cast<int>(px * 64 * zoom + pox * zoom - scrx);
    psy = static_cast<int>(py * 64 * zoom + poy * zoom - scry);
    DrawPlayer();
    if (psx < 148) aimx -= VScrw - 360;
    if (psx > VScrw - 180) aimx += VScrw - 360;
    if (psy < 148) aimy -= VScrh - 360;
    if (psy > VScrh - 180) aimy += VScrh - 360;
}

void DrawPlayer() {
    SetSize(zoom);
    SetCol(255, 255, 255, 1);
    drawimg(gfx, psx, psy, 0, 2);
    drawimg(gfx, psx + facex, psy + facey, 1, 2);
}

void TargetArrow() {
    if (plevel <= 3 || exitseen != 0) return;
    const double dx = (px * 64 + pox) - exitx * 64;
    const double dy = (py * 64 + poy) - exity * 64;
    const double angle = plat::ATan2Deg(-dx, dy);
    const double distance = std::min(std::sqrt(dx * dx + dy * dy) / 8, 0.4 * VScrh);
    ResetDraw();
    SetSize(0.8f);
    SetRot(static_cast<float>(angle));
    plat::DrawImage(gfx, static_cast<float>(VScrw / 2 + plat::SinDeg(angle) * distance),
                    static_cast<float>(VScrh / 2 - plat::CosDeg(angle) * distance), kArrowFrame);
}

void ReleaseLatches() {
    ResetDraw();
    const bool b1 = plat::MouseDown(1), b2 = plat::MouseDown(2);
    if (!b1) mlatch = 0;
    if (!b1 && !PlayKey(ActSwitch, 1)) swlatch = 0;
    if (!b1) wblatch = 0;
    if (!b2) firelatch = 0;
}

void DeathTest() {
    if (phealth > 0) return;
    phealth = 0;
    runend = 1;
}

void LevelUpTest() {
    if (pexp < pnext || Card[6] != 0) return;
    Card[6] = 4;
    PlaySFX(SfxLevelUp, 1, 1, 0);
    pexp -= pnext;
    pnext += kLevelStep;
    plevel += 1;
}

namespace {

void DrawParticle(const icle& p) {
    plat::SetAlpha(p.alp);
    drawimg(bgfx, static_cast<int>(p.x - scrx), static_cast<int>(p.y - scry), p.n, 1);
}

}  // namespace

void DrawParticles() {
    ResetDraw();
    SetSize(0.5f);
    for (const icle& p : particles) DrawParticle(p);
}

void ParticleStep() {
    ResetDraw();
    SetSize(0.5f);
    for (auto it = particles.begin(); it != particles.end();) {
        icle& p = *it;
        part = &p;
        p.x += p.dx;
        p.y += p.dy;
        DrawParticle(p);
        p.alp -= 0.02f;
        if (p.alp < 0) {
            if (part == &p) part = nullptr;
            it = particles.erase(it);
        } else {
            ++it;
        }
    }
}

#include "game/weapons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/strings.h"
#include "game/images.h"
#include "game/run_state.h"
#include "game/sfx_ids.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/runtime.h"

int weElement = 0, weStyle = 0, weX = 0;
int weSpeed = 0, weDamage = 0, weReload = 0;
int weNewload = 0;
int meX = 0;

void ResetWeaponGlobals() {
    weElement = weStyle = weX = 0;
    weSpeed = weDamage = weReload = 0;
    weNewload = 0;
    meX = 0;
}

namespace {

constexpr int kSlots = 19;
constexpr int kBulletLife = 120;
constexpr int kSweepLife = 90;
constexpr int kSweepBullets = 9;
constexpr int kNoTarget = 1000;  // where a homing bullet steers with no monster in the list
constexpr float kHomingPull = 0.25f;
constexpr float kHomingTop = 6.0f;

// gfx.png frames by the part they picture.
constexpr int kGlowFrame = 3, kElementFrame = 7, kCoreFrame = 11, kStyleFrame = 23, kAddOnFrame = 48;

// A particle of a burst, put at the front of the list so older particles draw on top.
void Burst(float x, float y, float dx, float dy, int frame) {
    icle p;
    p.x = x;
    p.y = y;
    p.dx = dx;
    p.dy = dy;
    p.n = frame;
    p.alp = 1;
    particles.push_front(p);
    part = &particles.front();
}

// count particles at angles step × i (i = 1..count), each with its own speed.
void Ring(float x, float y, int count, float step, int frameLo, int frameHi) {
    for (int i = 1; i <= count; ++i) {
        const double a = step * i;
        const int s = plat::Rand(3, 6);
        const int frame = plat::Rand(frameLo, frameHi);
        Burst(x, y, static_cast<float>(plat::SinDeg(a) * 6 * s), static_cast<float>(-plat::CosDeg(a) * 6 * s),
              frame);
    }
}

void NewBullet(int x, int y, int element, double direction) {
    let b;
    b.x = x + 32 * zoom + scrx;
    b.y = y + 32 * zoom + scry;
    b.n = element;
    b.p = weDamage;
    b.r = static_cast<float>(plat::Rnd(0, 360));
    b.rg = static_cast<float>(plat::Rnd(1, 4) * 8);
    b.t = kBulletLife;
    b.add = weX;
    b.add2 = meX;
    b.xg = static_cast<float>(-plat::SinDeg(direction) * weSpeed * 4);
    b.yg = static_cast<float>(plat::CosDeg(direction) * weSpeed * 4);
    bullets.push_back(b);
    bul = &bullets.back();
}

// The homing target: the nearest monster by whole cells, the first of equals; (1000, 1000) with none.
void HomingTarget(const let& b, int& tx, int& ty) {
    const float cell = 64 * zoom;
    long long best = 1000000000LL;
    tx = ty = kNoTarget;
    for (const die& m : baddies) {
        const long long dx = static_cast<int>(m.x - b.x / cell);
        const long long dy = static_cast<int>(m.y - b.y / cell);
        const long long d = std::llabs(dx * dx) + std::llabs(dy * dy);
        if (d < best) {
            best = d;
            tx = static_cast<int>(m.x * 64 * zoom);
            ty = static_cast<int>(m.y * 64 * zoom);
        }
    }
}

void Steer(float& v, float target, float at) {
    if (target < at) v -= kHomingPull;
    if (target > at) v += kHomingPull;
    v = std::clamp(v, -kHomingTop, kHomingTop);
}

// The core, then the additive glow, turned by the bullet's rotation.
void DrawBullet(const let& b) {
    SetRot(b.r);
    const int dx = static_cast<int>(b.x - 32 * zoom - scrx);
    const int dy = static_cast<int>(b.y - 32 * zoom - scry);
    Blend(1);
    drawimg(gfx, dx, dy, b.n + kCoreFrame, 3);
    Blend(3);
    drawimg(gfx, dx, dy, b.n + kGlowFrame, 3);
}

}  // namespace

int event(int type, int x, int y, int colour) {
    const float ex = static_cast<float>(static_cast<int>(x + scrx));
    const float ey = static_cast<float>(static_cast<int>(y + scry));
    PlaySFX(type + EventSfxOffset, 1, 1, 0);
    const int tint = 80 * colour;
    switch (type) {
        case EvTouched: Ring(ex, ey, 8, 45, 0, 474); break;
        case EvCollected:
            for (int i = 1; i <= 8; ++i) {
                const int dx = plat::Rand(-16, 16);
                const int vx = plat::Rand(-3, 3) * 3;
                const int vy = -(plat::Rand(3, 6) * 6);
                const int frame = plat::Rand(0, 1896);
                Burst(ex + dx, ey, static_cast<float>(vx), static_cast<float>(vy), frame);
            }
            break;
        case EvVanished: Ring(ex, ey, 16, 22.5f, tint, 474 + tint); break;
        case EvCorpse: Ring(ex, ey, 8, 90, tint, 474 + tint); break;
        case EvHit: Ring(ex, ey, 4, 45, tint, 474 + tint); break;
        default: break;
    }
    return 0;
}

int Add(int x, int y, int element, float angle) {
    switch (weStyle) {
        case 1:
        case 3: NewBullet(x, y, element, angle); break;
        case 2:
            NewBullet(x, y, element, angle - 15);
            NewBullet(x, y, element, angle + 25);
            break;
        case 4:
            for (int d : {-25, 0, 25}) NewBullet(x, y, element, angle + d);
            break;
        case 5:
            NewBullet(x, y, element, angle);
            bullets.back().path = 1;
            break;
        case 6:
            for (int k = 1; k <= kSweepBullets; ++k) {
                NewBullet(x, y, element, 0);
                let& b = bullets.back();
                b.x += static_cast<float>(-plat::SinDeg(180) * 16 * k);
                b.y += static_cast<float>(plat::CosDeg(180) * 16 * k);
                b.path = -k;
                b.spin = 180;
                b.t = kSweepLife;
                b.xg = b.yg = 0;
            }
            break;
        case 7:
            for (int k = 0; k <= 15; ++k) NewBullet(x, y, element, angle + 22.5 * k);
            break;
        default: break;
    }
    return 0;
}

bool FiresElement(int code, int e) {
    switch (e) {
        case 1: return code == 1 || code == 9 || code == 10 || code == 11;
        case 2: return code == 2 || code == 9 || code == 12 || code == 13;
        case 3: return code == 3 || code == 10 || code == 12 || code == 14;
        case 4: return code == 4 || code == 11 || code == 13 || code == 14;
        default: return false;
    }
}

bool LevelAllows(int style, int addon, int level) {
    static const int kStyleLevel[8] = {0, 0, 0, 0, 3, 5, 6, 7};
    static const int kAddOnLevel[4] = {0, 2, 4, 8};
    if (style >= 0 && style <= 7 && level < kStyleLevel[style]) return false;
    if (addon >= 0 && addon <= 3 && level < kAddOnLevel[addon]) return false;
    return true;
}

void DeriveWeapon(const pon& w) {
    weElement = w.element;
    weStyle = w.style;
    weX = w.x;
    struct Row {
        int speed, damage, reload;
    };
    static const Row kStyles[8] = {{2, 1, 15}, {2, 1, 15}, {2, 1, 15}, {3, 1, 10},
                                   {2, 1, 15}, {3, 2, 15}, {0, 4, 90}, {4, 2, 90}};
    const Row row = (weStyle >= 0 && weStyle <= 7) ? kStyles[weStyle] : kStyles[0];
    weSpeed = row.speed;
    weDamage = row.damage;
    weReload = row.reload;
    if (weX == 1) weSpeed *= 2;
    if (weX == 2) weDamage *= 2;
    if (weX == 3) weReload /= 2;
}

void BulletStep() {
    SetSize(zoom);
    SetCol(255, 255, 255, 1);
    const float cell = 64 * zoom;
    for (auto it = bullets.begin(); it != bullets.end();) {
        let& b = *it;
        bul = &b;
        b.x += b.xg;
        b.y += b.yg;
        b.t -= 1;
        b.r += b.rg;
        if (b.path < 0) {
            b.spin += 8;
            const float ring = static_cast<float>(-b.path * 16);
            b.x = static_cast<float>((psx + 32 * zoom) - plat::SinDeg(b.spin) * ring + scrx);
            b.y = static_cast<float>((psy + 32 * zoom) + plat::CosDeg(b.spin) * ring + scry);
        }
        // Off the grid nothing stops a bullet; it flies on until its frames run out.
        const int cx = static_cast<int>(b.x / cell), cy = static_cast<int>(b.y / cell);
        const bool hitWall = OnMap(cx, cy) && tile[CellIndex(cx, cy)] == 1;
        if (b.path == 1) {
            int tx = 0, ty = 0;
            HomingTarget(b, tx, ty);
            Steer(b.xg, static_cast<float>(tx), b.x);
            Steer(b.yg, static_cast<float>(ty), b.y);
        }
        DrawBullet(b);
        // A bullet that hit a wall is still drawn in this frame, and is removed once either way.
        if (hitWall || b.t < 0) {
            if (bul == &b) bul = nullptr;
            it = bullets.erase(it);
        } else {
            ++it;
        }
    }
    Blend(1);
    SetRot(0);
}

void DrawBullets() {
    SetSize(zoom);
    SetCol(255, 255, 255, 1);
    for (const let& b : bullets) DrawBullet(b);
    Blend(1);
    SetRot(0);
}

void FillSlots() {
    std::fill(std::begin(HasWeapon), std::end(HasWeapon), 0);
    for (const pon& w : weapons)
        if (w.pos >= 1 && w.pos <= kSlots) HasWeapon[w.pos] = 1;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (HasWeapon[slot] != 0) continue;
        pon w;
        w.pos = slot;
        weapons.push_back(w);
        wea = &weapons.back();
    }
}

void FireStep() {
    if (weNewload > 0) weNewload -= 1;
    const bool held = plat::MouseDown(2) || PlayKey(ActFire, 1) || plat::MouseDown(1);
    if (!held || weNewload != 0 || (Card[6] != 0 && Card[6] != 4)) return;
    if (!LevelAllows(weStyle, weX, plevel)) {
        event(EvRefused, 0, 0, 0);
    } else {
        event(EvShot, 0, 0, 0);
        const int ax = static_cast<int>((psx + 32 * zoom) - mx);
        const int ay = static_cast<int>(my - (psy + 32 * zoom));
        const int angle = static_cast<int>(plat::ATan2Deg(ax, ay));
        firelatch = 1;
        for (int e = 1; e <= 4; ++e)
            if (FiresElement(weElement, e)) Add(psx, psy, e, static_cast<float>(angle));
    }
    weNewload = weReload;
}

void DrawWeaponIcons(const pon& w, int y, float alpha) {
    SetCol(255, 255, 255, alpha);
    drawimg(gfx, VScrw / 2 - 126, y, w.element + kElementFrame, 1);
    drawimg(gfx, VScrw / 2 - 92, y, w.style + kStyleFrame, 1);
    drawimg(gfx, VScrw / 2 - 60, y, w.x + kAddOnFrame, 1);
}

void WeaponBar() {
    const bool clicked = Mousein(VScrw / 2 - 254, VScrh - 71, 226, 72) && plat::MouseDown(1);
    if ((clicked || PlayKey(ActSwitch, 1)) && swlatch == 0) {
        swreq = 1;
        swlatch = 1;
        mlatch = 1;
    }
    // Read every frame, so a press made while the switch latch is held is not kept for later.
    const bool nextElement = plat::KeyHit(vk::Digit0 + 8) > 0;
    for (pon& w : weapons) {
        if (w.pos == 1) {
            DrawWeaponIcons(w, VScrh - 71, 1);
            if (swreq == 1) {
                w.pos = -66;
                weNewload = 0;
            }
            for (int d = 1; d <= 7; ++d)
                if (plat::KeyDown(vk::Digit0 + d)) w.style = d;
            if (nextElement && swlatch == 0) {
                w.element += 1;
                if (w.element == 5) w.element = 9;
                if (w.element == 15) w.element = 1;
            }
            DeriveWeapon(w);
        } else if (w.pos == 2) {
            DrawWeaponIcons(w, VScrh - 36, 0.7f);
            if (swreq == 1) w.pos = -67;
        }
        if (w.pos == -66) w.pos = 2;
        if (w.pos == -67) w.pos = 1;
    }
    swreq = 0;
}

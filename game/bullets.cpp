// The bullet step: flight, the orbit of a sweep, wall hits, homing, drawing and the end of a
// bullet's life. Hits on monsters are the monster step's.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/draw_helpers.h"
#include "game/images.h"
#include "game/run_state.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/runtime.h"

namespace {

constexpr int kNoTarget = 1000;  // where a homing bullet steers with no monster in the list
constexpr float kHomingPull = 0.25f;
constexpr float kHomingTop = 6.0f;

// gfx.png frames of a bullet: element + 3 the glow, element + 11 the core.
constexpr int kGlowFrame = 3, kCoreFrame = 11;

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

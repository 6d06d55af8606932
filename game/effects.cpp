// The game's events as sound and particles: the effect of each event with its burst, and the
// particle step that moves, draws and fades the bursts.
#include "game/effects.h"

#include "audio/sfx.h"
#include "engine/draw_helpers.h"
#include "game/images.h"
#include "game/run_frame.h"
#include "game/sfx_ids.h"
#include "game/world.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace {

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

void DrawParticle(const icle& p) {
    plat::SetAlpha(p.alp);
    drawimg(bgfx, static_cast<int>(p.x - scrx), static_cast<int>(p.y - scry), p.n, 1);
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

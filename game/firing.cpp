// Firing: the trigger, the level gate, the elements of a weapon code and the bullets of one shot.
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "game/effects.h"
#include "game/run_state.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace {

// Starting value of a bullet's t, its remaining life, for every style except the sweep.
constexpr int kBulletLife = 120;
constexpr int kSweepLife = 90;
constexpr int kSweepBullets = 9;

// Turns a screen point into world coordinates by adding half a 64-unit cell at the current zoom
// plus the camera scroll, so TakeHits can subtract scrx and scry again. Velocity is (−sin, cos) of
// the direction in degrees times 4 × weSpeed, so direction 0 gives xg 0 and yg 4 × weSpeed.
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

}  // namespace

// weStyle picks the pattern. Styles 1 and 3 fire one bullet, 2 fires two, 4 fires three and 5
// fires one marked with path 1. Style 6 fires a still line of nine, 7 fires sixteen, and any other
// style fires nothing.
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
                // SinDeg(180) is 0 and CosDeg(180) is −1, so bullet k sits 16 × k units above the
                // shot point whatever the aim: k = 9 is 144 units up. xg and yg are zeroed, so it
                // does not fly.
                b.x += static_cast<float>(-plat::SinDeg(180) * 16 * k);
                b.y += static_cast<float>(plat::CosDeg(180) * 16 * k);
                b.path = -k;
                b.spin = 180;
                b.t = kSweepLife;
                b.xg = b.yg = 0;
            }
            break;
        case 7:
            // k runs from 0 to 15, giving 16 bullets 22.5° apart, which is a full circle.
            for (int k = 0; k <= 15; ++k) NewBullet(x, y, element, angle + 22.5 * k);
            break;
        default: break;
    }
    return 0;
}

// Codes 1 to 4 fire one element each, and 9 to 14 fire a pair: 9 is 1+2, 10 is 1+3, 11 is 1+4, 12
// is 2+3, 13 is 2+4 and 14 is 3+4. Any other code fires nothing.
bool FiresElement(int code, int e) {
    switch (e) {
        case 1: return code == 1 || code == 9 || code == 10 || code == 11;
        case 2: return code == 2 || code == 9 || code == 12 || code == 13;
        case 3: return code == 3 || code == 10 || code == 12 || code == 14;
        case 4: return code == 4 || code == 11 || code == 13 || code == 14;
        default: return false;
    }
}

// Styles 4 to 7 need levels 3, 5, 6 and 7, and add-ons 1 to 3 need levels 2, 4 and 8. A style or
// add-on outside these tables always passes, so style 5 at level 4 is refused while style 9 is
// allowed.
bool LevelAllows(int style, int addon, int level) {
    static const int kStyleLevel[8] = {0, 0, 0, 0, 3, 5, 6, 7};
    static const int kAddOnLevel[4] = {0, 2, 4, 8};
    if (style >= 0 && style <= 7 && level < kStyleLevel[style]) return false;
    if (addon >= 0 && addon <= 3 && level < kAddOnLevel[addon]) return false;
    return true;
}

void FireStep() {
    if (weNewload > 0) weNewload -= 1;
    const bool held = plat::MouseDown(2) || PlayKey(ActFire, 1) || plat::MouseDown(1);
    // A shot needs any of the three buttons held, the reload count at zero, and Card[6] at 0 or 4,
    // which is the same test PlayerFree uses.
    if (!held || weNewload != 0 || (Card[6] != 0 && Card[6] != 4)) return;
    if (!LevelAllows(weStyle, weX, plevel)) {
        event(EvRefused, 0, 0, 0);
    } else {
        event(EvShot, 0, 0, 0);
        // Vector from the mouse to the player's centre on x, and from the player's centre to the
        // mouse on y, truncated to whole degrees.
        const int ax = static_cast<int>((psx + 32 * zoom) - mx);
        const int ay = static_cast<int>(my - (psy + 32 * zoom));
        const int angle = static_cast<int>(plat::ATan2Deg(ax, ay));
        firelatch = 1;
        for (int e = 1; e <= 4; ++e)
            if (FiresElement(weElement, e)) Add(psx, psy, e, static_cast<float>(angle));
    }
    // Runs after a refusal too, so a refused shot waits out the reload like a fired one.
    weNewload = weReload;
}

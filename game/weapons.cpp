// The weapons carried: the slot fill, the weapon bar with switching and the digit keys, and the
// weapon of the moment derived from slot 1.
#include "game/weapons.h"

#include <algorithm>
#include <iterator>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/strings.h"
#include "game/images.h"
#include "game/run_state.h"
#include "platform/input.h"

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

// gfx.png frames of a weapon's parts on the bar.
constexpr int kElementFrame = 7, kStyleFrame = 23, kAddOnFrame = 48;

// The three icons (element, style, add-on) of a weapon on the bar at row y.
void DrawWeaponIcons(const pon& w, int y, float alpha) {
    SetCol(255, 255, 255, alpha);
    drawimg(gfx, VScrw / 2 - 126, y, w.element + kElementFrame, 1);
    drawimg(gfx, VScrw / 2 - 92, y, w.style + kStyleFrame, 1);
    drawimg(gfx, VScrw / 2 - 60, y, w.x + kAddOnFrame, 1);
}

}  // namespace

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

void DrawWeaponBar() {
    for (const pon& w : weapons) {
        if (w.pos == 1) DrawWeaponIcons(w, VScrh - 71, 1);
        if (w.pos == 2) DrawWeaponIcons(w, VScrh - 36, 0.7f);
    }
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
    // Drawn before anything changes: a switch or a digit key shows on the bar from the next frame.
    DrawWeaponBar();
    for (pon& w : weapons) {
        if (w.pos == 1) {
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
            if (swreq == 1) w.pos = -67;
        }
        if (w.pos == -66) w.pos = 2;
        if (w.pos == -67) w.pos = 1;
    }
    swreq = 0;
}

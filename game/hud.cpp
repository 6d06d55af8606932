// The overlays of a run: the minimap, the HUD bar with its texts, and the card bar.
#include <algorithm>
#include <string>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/settings.h"
#include "game/images.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/world.h"
#include "platform/draw.h"

namespace {

// Side of the minimap window, in map cells, which is also its size in screen pixels.
constexpr int kWindow = 128;  // minimap cells shown on each axis
constexpr int kCardSlots = 5;

}  // namespace

void Minimap() {
    SetSize(1);
    SetCol(0, 255, 0, 0.5f);
    // The window stops at 383, so its last column and row (511) never show.
    const int winx = std::clamp(px - kWindow / 2, 0, MapSide - kWindow - 1);
    const int winy = std::clamp(py - kWindow / 2, 0, MapSide - kWindow - 1);
    // Places the minimap at the bottom-right corner of the virtual screen, one pixel per cell.
    const float left = static_cast<float>(VScrw - kWindow), top = static_cast<float>(VScrh - kWindow);
    plat::DrawSubImageRect(dungeonmap, left, top, kWindow, kWindow, static_cast<float>(winx),
                           static_cast<float>(winy), kWindow, kWindow);
    SetCol(180, 255, 180, 0.5f);
    // left + px − winx is the player's column inside the window, and −3 roughly centres the
    // 5-pixel marker on it.
    plat::DrawOval(left + px - winx - 3, top + py - winy - 3, 5, 5);
}

void HudBar() {
    SetCol(0, 0, 0, 0.4f);
    // A dark 514 × 74 rectangle under a green 512 × 72 one, inset by one pixel, forms the bar's
    // border. SpeedAndFloorClick ignores clicks inside this same rectangle.
    plat::DrawRect(static_cast<float>(VScrw / 2 - 257), static_cast<float>(VScrh - 74), 514, 74);
    SetCol(0, 180, 0, 0.4f);
    plat::DrawRect(static_cast<float>(VScrw / 2 - 256), static_cast<float>(VScrh - 73), 512, 72);
    SetCol(255, 255, 255, 1);
    SetSize(0.5f);
}

void HudLabels() {
    SetSize(1);
    UseFont(1, 2);
    SetCol(180, 255, 180, 1);
    const int cx = VScrw / 2;
    Text(cx + 16, VScrh - 25, "Cards", 1, 0);
    Text(cx - 250, VScrh - 54, "Weapons", 0, 0);
    Text(cx - 130, VScrh - 55, "Use >", 2, 1);
    Text(cx - 130, VScrh - 20, "(" + KeyName(KeyV[ActSwitch]) + ") Switch >", 2, 1);
}

void LevelText() {
    Text(VScrw / 2 + 66, VScrh - 68, "Level " + std::to_string(plevel) + " (" + std::to_string(pnext - pexp) + ")",
         1, 0);
}

void HealthText() { Text(VScrw / 2 + 198, VScrh - 68, "Health " + std::to_string(phealth), 1, 0); }

// Only slots 1 to 5 are drawn; Card[6] serves as a state. For slot n, x is the centre + 33 × (n +
// 1), so slot 1 is at +66 and slot 5 at +198. A positive value is the card's frame in gfx, and any
// other value shows an empty dark square.
void CardBar() {
    SetSize(0.5f);
    for (int n = 1; n <= kCardSlots; ++n) {
        const int x = VScrw / 2 + 33 * (n + 1), y = VScrh - 36;
        if (Card[n] > 0) {
            SetCol(255, 255, 255, 1);
            drawimg(gfx, x, y, Card[n], 1);
        } else {
            SetCol(0, 20, 0, 1);
            plat::DrawRect(static_cast<float>(x), static_cast<float>(y), 64, 64);
        }
    }
}

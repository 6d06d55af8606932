/*
 * Turns part codes into frames of the gfx strip, answering 0 for a code outside its kind's range,
 * and draws a weapon's part icons, leaving out any whose frame is 0.
 */
#include "game/weapon_icons.h"

#include "engine/draw_helpers.h"
#include "game/images.h"

int ElementIcon(int element) {
    const bool single = element >= 1 && element <= 4;
    const bool pair = element >= 9 && element <= 14;
    // Codes 5–8 fall between the two ranges: element 4 gives frame 11, element 5 gives 0.
    return single || pair ? element + 7 : 0;
}

int StyleIcon(int style) { return style >= 1 && style <= 7 ? style + 23 : 0; }

int AddOnIcon(int addOn) { return addOn >= 1 && addOn <= 3 ? addOn + 48 : 0; }

int CardPicture(int card) { return card > 0 && card < kGfxFrames ? card : 0; }

void DrawPartIcons(const pon& weapon, int elementX, int styleX, int addOnX, int y) {
    if (const int f = ElementIcon(weapon.element)) drawimg(gfx, elementX, y, f, 1);
    if (const int f = StyleIcon(weapon.style)) drawimg(gfx, styleX, y, f, 1);
    if (const int f = AddOnIcon(weapon.x)) drawimg(gfx, addOnX, y, f, 1);
}

// The badge strip "badges.png": 16 medals of 64 x 64, each with its own ribbon colour and emblem.
#include <cmath>

#include "tools/assets.h"

using namespace art;

namespace gen {

Canvas Badges() {
    // Frames are 64 x 64, 16 of them at 8 per row, so the sheet image is 512 x 128 with badges 8
    // to 15 on the second row.
    Sheet s(64, 64, 16, 8);
    for (int i = 0; i < 16; ++i) {
        Canvas c(64, 64);
        // The metal cycles gold, silver and bronze by i % 3 while emblems cycle by i % 8, so badge
        // 0 has a gold star and badge 8 has a bronze one.
        Col metal = (i % 3 == 0) ? Rgb(230, 190, 70) : (i % 3 == 1 ? Rgb(200, 205, 215) : Rgb(205, 130, 70));
        // The hue steps by 1/16 per badge, so no two ribbons share a colour.
        Col ribbon = Hsv(i / 16.0f, 0.7f, 0.9f);
        // Ribbon tails, the medal, then an emblem that differs for every badge.
        FillPolygon(c, {18, 2, 30, 2, 34, 30, 22, 30}, ribbon);
        FillPolygon(c, {46, 2, 34, 2, 30, 30, 42, 30}, Shade(ribbon, 0.75f));
        FillCircle(c, 32, 40, 21, Shade(metal, 0.7f));
        FillCircle(c, 32, 40, 17, metal);
        Col mark = Shade(metal, 0.45f);
        switch (i % 8) {
            case 0: Star(c, 32, 40, 12, 5, 0.45f, mark); break;
            case 1: FillCircle(c, 32, 40, 8, mark), FillCircle(c, 32, 40, 4, metal); break;
            case 2: FillPolygon(c, {32, 28, 43, 46, 21, 46}, mark); break;
            case 3: FillRect(c, 25, 33, 14, 14, mark); break;
            case 4: Star(c, 32, 40, 12, 8, 0.5f, mark); break;
            case 5: FillPolygon(c, {32, 27, 42, 40, 32, 53, 22, 40}, mark); break;
            case 6: Line(c, 24, 32, 40, 48, 4, mark), Line(c, 40, 32, 24, 48, 4, mark); break;
            // The arc runs from 200 to 520 degrees, a 320 degree sweep that leaves a gap at the
            // bottom (around 180).
            default: Arc(c, 32, 40, 9, 4, 200, 520, mark); break;
        }
        // This ring marks the second row, because its emblems repeat the first row's. Shade 1.2
        // brightens the metal and is clamped at 1.
        if (i >= 8) Ring(c, 32, 40, 14, 1.5f, Shade(metal, 1.2f));
        GradientV(c, 20, 62, Rgb(255, 255, 255, 0.6f), Rgb(0, 0, 0, 0.3f), 0.3f);
        Outline(c, Rgb(0, 0, 0, 0.85f));
        s.Put(i, c);
    }
    return s.Image();
}

}  // namespace gen

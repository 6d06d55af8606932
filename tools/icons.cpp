// The engine's icon strip "icons.png": 64 frames of 16 x 16. Icons are drawn in whites and greys
// because the engine tints them with its drawing colour.
#include <cmath>

#include "tools/assets.h"

using namespace art;

namespace gen {

namespace {

// These greys are the only shading the icons carry, because the engine supplies the hue when it
// tints them. kRim is the one near-black colour, and it is partly transparent so outlines stay
// soft.
const Col kWhite = Rgb(255, 255, 255);
const Col kLight = Rgb(215, 215, 220);
const Col kMid = Rgb(150, 150, 160);
const Col kDark = Rgb(40, 40, 48);
const Col kRim = Rgb(0, 0, 0, 0.85f);

// Every icon starts from this empty frame, which matches the 16 x 16 cells that Icons gives the
// Sheet.
Canvas Blank16() { return Canvas(16, 16); }

Canvas TestSprite() {
    Canvas c = Blank16();
    FillCircle(c, 8, 8, 7, kLight);
    // A smaller white circle sits up and to the left of the grey disc's centre and reads as a
    // highlight.
    FillCircle(c, 6.5f, 6.5f, 3, kWhite);
    Outline(c, kRim);
    return c;
}

// Binding cells carry the key's name on top in the panel's colour, so their faces are dark and
// only the rims are light.
Canvas KeyCell() {
    Canvas c = Blank16();
    FillRoundRect(c, 1, 1, 14, 14, 3, kLight);
    // The dark face leaves a light lip of 1 px at the top and 2.2 px at the bottom (15 - 12.8).
    // The thicker bottom edge gives the key its depth.
    FillRoundRect(c, 2.3f, 2, 11.4f, 10.8f, 2.2f, Rgb(70, 70, 82));
    FillRoundRect(c, 2.3f, 2, 11.4f, 2, 1, Rgb(110, 110, 125));
    Outline(c, kRim);
    return c;
}

Canvas GraphPoint() {
    Canvas c = Blank16();
    FillCircle(c, 8, 8, 4, kWhite);
    // The ring uses the same radius as the fill, so the mid-grey edge lies on the white dot's
    // border.
    Ring(c, 8, 8, 4, 1.2f, kMid);
    return c;
}

Canvas HatCell() {  // a direction pad
    Canvas c = Blank16();
    FillCircle(c, 8, 8, 7.5f, kMid);
    // Both bars are centred on 8 (5.5 + 5/2 and 1.5 + 13/2), so they cross in the middle of the
    // kMid disc.
    FillRoundRect(c, 5.5f, 1.5f, 5, 13, 1.2f, kWhite);
    FillRoundRect(c, 1.5f, 5.5f, 13, 5, 1.2f, kWhite);
    FillCircle(c, 8, 8, 1.4f, kMid);
    Outline(c, kRim);
    return c;
}

Canvas AxisCell() {  // an analogue stick
    Canvas c = Blank16();
    FillEllipse(c, 8, 12.5f, 7, 3, kMid);
    Line(c, 8, 12, 8, 5, 2.2f, kLight);
    FillCircle(c, 8, 4.5f, 3.5f, kWhite);
    Outline(c, kRim);
    return c;
}

Canvas ButtonCell() {
    Canvas c = Blank16();
    FillCircle(c, 8, 8, 7, kLight);
    FillCircle(c, 8, 8, 5.3f, Rgb(70, 70, 82));
    // The arc runs from 290 to 400 degrees, which passes through 360 and covers 110 degrees.
    Arc(c, 8, 8, 4.3f, 1, 290, 400, Rgb(130, 130, 145));
    Outline(c, kRim);
    return c;
}

// The screen is centred on x 8 and y 7, and the neck and foot hang below its bottom edge.
// Monitor(12, 9) gives a screen from y 2.5 to 11.5, a neck to 13.5 and a foot to 15.
Canvas Monitor(float w, float h) {
    Canvas c = Blank16();
    float x = 8 - w / 2, y = 7 - h / 2;
    FillRoundRect(c, x, y, w, h, 1.5f, kLight);
    FillRect(c, x + 1.5f, y + 1.5f, w - 3, h - 3, kMid);
    FillRect(c, 7, y + h, 2, 2, kLight);
    FillRect(c, 4.5f, y + h + 2, 7, 1.5f, kLight);
    Outline(c, kRim);
    return c;
}

Canvas WindowIcon() {
    Canvas c = Blank16();
    FillRect(c, 1, 2.5f, 14, 11, kLight);
    // A white band across the top marks the title bar, and the two kDark squares sit at its right
    // end.
    FillRect(c, 1, 2.5f, 14, 3, kWhite);
    FillRect(c, 2.5f, 7, 11, 5, kMid);
    FillRect(c, 11, 3.3f, 1.4f, 1.4f, kDark);
    FillRect(c, 13, 3.3f, 1.4f, 1.4f, kDark);
    Outline(c, kRim);
    return c;
}

Canvas FullScreenIcon() {
    Canvas c = Blank16();
    FillRect(c, 1, 1, 14, 14, kMid);
    // Four arrows pointing to the corners.
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the signs. i = 0 aims top-left, 1 top-right, 2 bottom-left
        // and 3 bottom-right, with each tip 6 px from the centre (x or y of 2 or 14).
        float sx = (i & 1) ? 1 : -1, sy = (i & 2) ? 1 : -1;
        float tx = 8 + sx * 6, ty = 8 + sy * 6;
        Line(c, 8 + sx * 1.5f, 8 + sy * 1.5f, tx, ty, 1.6f, kWhite);
        // The arrowhead is a right-angled triangle whose corner is the tip, with legs 4 px long
        // running back along each axis.
        FillPolygon(c, {tx, ty, tx - sx * 4, ty, tx, ty - sy * 4}, kWhite);
    }
    Outline(c, kRim);
    return c;
}

Canvas FilmStrip(bool skip) {
    Canvas c = Blank16();
    FillRect(c, 1, 2, 14, 12, kDark);
    for (int i = 0; i < 3; ++i) {
        // The frames start at x 2, 6.5 and 11 and are 3.5 wide, so the last one ends at 14.5,
        // inside the strip's 1 to 15.
        float x = 2 + i * 4.5f;
        Col f = (skip && i == 1) ? Rgb(60, 60, 70) : kWhite;
        FillRect(c, x, 4.5f, 3.5f, 7, f);
        // These are the sprocket holes above and below each frame.
        FillRect(c, x + 1, 2.6f, 1.5f, 1.2f, kLight);
        FillRect(c, x + 1, 12.2f, 1.5f, 1.2f, kLight);
    }
    if (skip) Line(c, 2, 13, 14, 3, 1.5f, Rgb(255, 255, 255, 0.9f));
    Outline(c, kRim);
    return c;
}

Canvas SliderHalf(bool left) {
    Canvas c = Blank16();
    // Rounded at the outer end and flat at the inner end, so two halves make one long bar.
    FillRoundRect(c, left ? 1 : -4, 5.5f, 19, 5, 2.5f, kLight);
    // The highlight runs 2 to 16 on the left half and 0 to 14 on the right, so the two stripes
    // meet across the join.
    FillRect(c, left ? 2 : 0, 6.3f, 14, 1.2f, kWhite);
    Outline(c, kRim);
    return c;
}

Canvas SliderKnob() {
    Canvas c = Blank16();
    FillRoundRect(c, 4, 1, 8, 14, 2.5f, kLight);
    FillRoundRect(c, 5, 2, 4.5f, 11, 2, kWhite);
    Line(c, 6, 8, 10, 8, 1, kMid);
    Outline(c, kRim);
    return c;
}

// Variants 0 to 4 add one wave, two waves, a note, a ring or a plug. Any other value draws the
// silent cross. Icons uses 0 to 5.
Canvas Speaker(int variant) {
    Canvas c = Blank16();
    FillRect(c, 1.5f, 5.5f, 3.5f, 5, kLight);
    FillPolygon(c, {4.5f, 5.5f, 9, 1.5f, 9, 14.5f, 4.5f, 10.5f}, kWhite);
    switch (variant) {
        case 0: Arc(c, 9, 8, 3, 1.4f, 40, 140, kWhite); break;
        case 1:
            Arc(c, 9, 8, 3, 1.3f, 40, 140, kWhite);
            Arc(c, 9, 8, 5.7f, 1.3f, 40, 140, kWhite);
            break;
        case 2:  // a note beside it
            FillCircle(c, 12, 12, 1.8f, kWhite);
            Line(c, 13.5f, 12, 13.5f, 4, 1.2f, kWhite);
            Line(c, 13.5f, 4, 15, 6, 1.2f, kWhite);
            break;
        case 3:  // 3D sound: rings all round
            Ring(c, 6, 8, 7, 1, Rgb(255, 255, 255, 0.7f));
            break;
        case 4:  // a plug
            FillRect(c, 11, 6, 3.5f, 4, kWhite);
            Line(c, 14, 7, 15.5f, 7, 1, kWhite);
            Line(c, 14, 9, 15.5f, 9, 1, kWhite);
            break;
        default:  // silent
            Line(c, 10.5f, 5.5f, 15, 10.5f, 1.5f, kWhite);
            Line(c, 15, 5.5f, 10.5f, 10.5f, 1.5f, kWhite);
            break;
    }
    Outline(c, kRim);
    return c;
}

Canvas Pointer() {
    Canvas c = Blank16();
    // Tip at the top-left corner: the engine puts the frame's corner on the mouse position.
    FillPolygon(c, {0.5f, 0.5f, 0.5f, 12.5f, 3.8f, 9.5f, 6.3f, 14.8f, 8.6f, 13.8f, 6.2f, 8.8f, 10.5f, 8.8f},
                kWhite);
    // Unlike the other icons, the pointer gets a fully opaque black outline instead of kRim.
    Outline(c, Rgb(0, 0, 0, 1));
    return c;
}

}  // namespace

Canvas Icons() {
    // Each Put places one picture at a fixed frame number out of the 64, and the numbers not
    // listed get no picture here.
    Sheet s(16, 16, 64, 16);
    s.Put(0, TestSprite());
    s.Put(3, KeyCell());
    s.Put(7, GraphPoint());
    s.Put(8, HatCell());
    s.Put(9, AxisCell());
    s.Put(10, ButtonCell());
    s.Put(11, Monitor(12, 9));
    // This second call draws the wider, flatter screen: x from 0.5 to 15.5.
    s.Put(12, Monitor(15, 8.5f));
    s.Put(13, WindowIcon());
    s.Put(14, FullScreenIcon());
    s.Put(18, FilmStrip(false));
    s.Put(19, FilmStrip(true));
    s.Put(21, SliderHalf(true));
    s.Put(22, SliderHalf(false));
    s.Put(23, SliderKnob());
    // The six speaker variants fill frames 24 to 29 in order.
    for (int i = 0; i < 6; ++i) s.Put(24 + i, Speaker(i));
    s.Put(63, Pointer());
    return s.Image();
}

}  // namespace gen

// The monster sheet: 320 kinds in four colour classes (kinds 0-79 red, 80-159 green, 160-239
// blue, 240-319 white), six 16 x 16 frames each: four walk frames, a spare (a hit flash) and the
// corpse. Within a class, eight body types times ten variants of size, shade and features.
#include <cmath>

#include "tools/assets.h"

using namespace art;

namespace gen {

namespace {

// Only the worm's wave needs kPi.
constexpr float kPi = 3.14159265f;

// Holds everything one kind's drawing depends on. LookOf builds it once, and the same Look then
// feeds the four walk frames, the flash and the corpse.
struct Look {
    int type;        // 0 slime, 1 bat, 2 spider, 3 ghost, 4 beetle, 5 eye, 6 imp, 7 worm
    Col body, dark, light;
    Col eye;         // eye white or glow
    float size;      // 0.8 .. 1.05
    bool horns;
    bool spots;
};

// Example: kind 173 gives cls 2 (blue), v 13, type 13 % 8 = 5 (eye) and sub 1. The seed 7000 +
// kind gives each kind the same colours on every run.
Look LookOf(int kind) {
    int cls = kind / 80, v = kind % 80, sub = v / 8;
    Rng rng(7000 + kind);
    Look k;
    k.type = v % 8;
    float h, s, val;
    switch (cls) {
        case 0: h = rng.Float(-0.04f, 0.04f), s = rng.Float(0.75f, 0.9f), val = rng.Float(0.85f, 1.0f); break;
        case 1: h = rng.Float(0.24f, 0.4f), s = rng.Float(0.7f, 0.9f), val = rng.Float(0.75f, 0.95f); break;
        case 2: h = rng.Float(0.57f, 0.68f), s = rng.Float(0.7f, 0.9f), val = rng.Float(0.9f, 1.0f); break;
        // In the white class the hue can be anything, but the saturation of at most 0.1 keeps it
        // almost grey.
        default: h = rng.Float(0, 1), s = rng.Float(0.0f, 0.1f), val = rng.Float(0.88f, 1.0f); break;
    }
    k.body = Hsv(h, s, val);
    // dark adds 0.1 saturation, capped at 1, and takes 55% of the value. light keeps 40% of the
    // saturation at full value.
    k.dark = Hsv(h, std::min(1.0f, s + 0.1f), val * 0.55f);
    k.light = Hsv(h, s * 0.4f, 1.0f);
    const Col eyes[] = {Rgb(255, 255, 255), Rgb(255, 235, 80), Rgb(255, 80, 60), Rgb(120, 255, 200)};
    k.eye = eyes[sub % 4];
    // A red-class kind whose sub % 4 is 2 gets pale yellow eyes instead of the red ones from the
    // table.
    if (cls == 0 && sub % 4 == 2) k.eye = Rgb(255, 255, 120);
    // sub runs 0 to 9, so size runs 0.8 to 1.025. Horns come with sub 1, 4 and 7, and spots with
    // odd sub. Kind 173 (sub 1) gets both at size 0.825.
    k.size = 0.8f + 0.025f * sub;
    k.horns = sub % 3 == 1;
    k.spots = sub % 2 == 1;
    return k;
}

// The two eyes sit at cx - gap and cx + gap. A dead eye is an X spanning 2r, and a live one has a
// pupil half its radius set 0.3r low.
void Eyes(Canvas& c, float cx, float cy, float gap, float r, Col eye, bool dead) {
    for (int i = -1; i <= 1; i += 2) {
        float x = cx + i * gap;
        if (dead) {
            Line(c, x - r, cy - r, x + r, cy + r, 0.9f, Rgb(20, 20, 20));
            Line(c, x + r, cy - r, x - r, cy + r, 0.9f, Rgb(20, 20, 20));
        } else {
            FillCircle(c, x, cy, r, eye);
            FillCircle(c, x, cy + r * 0.3f, r * 0.5f, Rgb(20, 10, 20));
        }
    }
}

void Horns(Canvas& c, float cx, float top, float w, Col col) {
    // Each horn is a small triangle whose point rises 2.5 px above top, just beyond cx plus or
    // minus w.
    FillPolygon(c, {cx - w, top + 2, cx - w - 1.5f, top - 2.5f, cx - w + 2, top + 1}, col);
    FillPolygon(c, {cx + w, top + 2, cx + w + 1.5f, top - 2.5f, cx + w - 2, top + 1}, col);
}

// One walking picture; phase 0-3.
Canvas Body(const Look& k, int phase) {
    Canvas c(16, 16);
    // Phases 1 and 3 lift the body 0.7 px. The swing goes 1, 0, -1, 0, so the limbs pass the
    // middle twice per cycle.
    const float swing[] = {1, 0, -1, 0};
    const float bob[] = {0, -0.7f, 0, -0.7f};
    float sw = swing[phase], by = bob[phase], s = k.size;
    float cx = 8, cy = 8.5f + by;
    switch (k.type) {
        case 0: {  // slime: squashes and stretches as it hops
            // Odd phases are narrow and tall (0.9 x 1.1) and even phases wide and flat (1.05 x
            // 0.9). Centring at 14 - ry keeps the bottom at y 14.
            float rx = 6.5f * s * (phase % 2 ? 0.9f : 1.05f), ry = 5.5f * s * (phase % 2 ? 1.1f : 0.9f);
            FillEllipse(c, cx, 14 - ry, rx, ry, k.body);
            FillRect(c, cx - rx * 0.8f, 12.5f, rx * 1.6f, 1.5f, k.body);
            FillEllipse(c, cx - rx * 0.4f, 14 - ry * 1.5f, rx * 0.3f, ry * 0.25f, k.light);
            Eyes(c, cx, 14 - ry * 0.9f, 2.2f, 1.3f, k.eye, false);
            if (k.horns) Horns(c, cx, 14 - 2 * ry + 1, 3, k.dark);
            break;
        }
        case 1: {  // bat: wings up and down
            // The wing tips move 2.5 px up or down with the swing.
            float wy = sw * 2.5f;
            FillPolygon(c, {cx - 2, cy - 1, cx - 7.5f, cy - 3 + wy, cx - 6, cy + 1 + wy, cx - 4, cy + 0.5f + wy,
                            cx - 2, cy + 2},
                        k.dark);
            FillPolygon(c, {cx + 2, cy - 1, cx + 7.5f, cy - 3 + wy, cx + 6, cy + 1 + wy, cx + 4, cy + 0.5f + wy,
                            cx + 2, cy + 2},
                        k.dark);
            FillCircle(c, cx, cy, 3.3f * s, k.body);
            FillPolygon(c, {cx - 2.5f, cy - 2, cx - 2.5f, cy - 5, cx - 0.8f, cy - 2.8f}, k.body);
            FillPolygon(c, {cx + 2.5f, cy - 2, cx + 2.5f, cy - 5, cx + 0.8f, cy - 2.8f}, k.body);
            Eyes(c, cx, cy - 0.5f, 1.3f, 0.9f, k.eye, false);
            break;
        }
        case 2: {  // spider: eight legs stepping
            for (int side = -1; side <= 1; side += 2)
                for (int l = 0; l < 4; ++l) {
                    // Neighbouring legs take opposite signs of the swing, so they step in turn.
                    float ly = cy - 2 + l * 1.6f, step = ((l % 2) ? sw : -sw) * 1.2f;
                    Line(c, cx + side * 2, ly, cx + side * 5.5f, ly - 1.5f + step, 0.9f, k.dark);
                    Line(c, cx + side * 5.5f, ly - 1.5f + step, cx + side * 7, ly + 1.5f + step, 0.9f, k.dark);
                }
            FillEllipse(c, cx, cy + 2, 3.6f * s, 3.8f * s, k.body);
            FillCircle(c, cx, cy - 2.5f, 2.5f * s, k.dark);
            if (k.spots) FillCircle(c, cx, cy + 2.5f, 1.3f, k.light);
            Eyes(c, cx, cy - 2.8f, 1, 0.7f, k.eye, false);
            break;
        }
        case 3: {  // ghost: wavy hem that ripples
            float top = cy - 6 * s;
            FillCircle(c, cx, top + 5 * s, 5 * s, k.body);
            // Three hem circles of radius 10s/6 are spaced 10s/3 apart, so they just touch across
            // the body's width of 10s.
            FillRect(c, cx - 5 * s, top + 5 * s, 10 * s, 5, k.body);
            for (int i = 0; i < 3; ++i) {
                float x = cx - 5 * s + (i + 0.5f) * (10 * s / 3);
                FillCircle(c, x + sw * 0.6f, top + 10 * s + 0.5f, 10 * s / 6, k.body);
            }
            // The ghost's eyes and mouth are drawn here rather than by Eyes, so k.eye does not
            // show on ghosts.
            FillCircle(c, cx - 1.7f, top + 4.5f * s, 1.2f, Rgb(20, 10, 30));
            FillCircle(c, cx + 1.7f, top + 4.5f * s, 1.2f, Rgb(20, 10, 30));
            FillEllipse(c, cx, top + 7.5f * s, 1, 1.3f, Rgb(20, 10, 30));
            if (k.horns) Horns(c, cx, top + 1, 2.5f, k.dark);
            break;
        }
        case 4: {  // beetle: six legs, split shell
            for (int side = -1; side <= 1; side += 2)
                for (int l = 0; l < 3; ++l) {
                    // Each side has three legs, and the middle one swings against the other two.
                    float ly = cy - 1.5f + l * 2.5f, step = ((l % 2) ? sw : -sw);
                    Line(c, cx + side * 3, ly, cx + side * 6.5f, ly + step, 0.9f, k.dark);
                }
            FillCircle(c, cx, cy - 4.5f, 2.3f, k.dark);
            FillEllipse(c, cx, cy + 1, 4.3f * s, 5.3f * s, k.body);
            Line(c, cx, cy - 3.5f, cx, cy + 5.5f, 0.7f, k.dark);
            FillEllipse(c, cx - 1.8f, cy - 1, 1, 1.8f, k.light);
            if (k.spots) FillCircle(c, cx + 2, cy + 2, 0.9f, k.dark), FillCircle(c, cx - 2, cy + 3, 0.9f, k.dark);
            if (k.horns) Line(c, cx, cy - 6, cx, cy - 8.5f, 1, k.dark);
            Eyes(c, cx, cy - 5, 1.2f, 0.6f, k.eye, false);
            break;
        }
        case 5: {  // floating eye with trailing tendrils
            for (int i = -1; i <= 1; ++i)
                Line(c, cx + i * 2.5f, cy + 3, cx + i * 3 + sw * (i == 0 ? 1 : -0.5f), cy + 7, 1, k.dark);
            FillCircle(c, cx, cy, 5.2f * s, Rgb(245, 240, 235));
            Ring(c, cx, cy, 5.2f * s, 1.1f, k.body);
            FillCircle(c, cx + sw * 0.6f, cy, 2.6f * s, k.body);
            FillCircle(c, cx + sw * 0.6f, cy, 1.2f * s, Rgb(15, 10, 20));
            FillCircle(c, cx - 1.5f, cy - 2, 0.8f, Rgb(255, 255, 255));
            if (k.horns) Horns(c, cx, cy - 4.5f, 3, k.dark);
            break;
        }
        case 6: {  // imp: head, arms and walking legs
            Line(c, cx - 1.5f, cy + 3, cx - 1.5f - sw, cy + 7, 1.5f, k.dark);
            Line(c, cx + 1.5f, cy + 3, cx + 1.5f + sw, cy + 7, 1.5f, k.dark);
            FillEllipse(c, cx, cy + 1.5f, 3.2f * s, 3.2f, k.body);
            Line(c, cx - 3, cy, cx - 5.5f, cy + 2 + sw, 1.3f, k.body);
            Line(c, cx + 3, cy, cx + 5.5f, cy + 2 - sw, 1.3f, k.body);
            FillCircle(c, cx, cy - 3.5f, 3.4f * s, k.body);
            // Every imp has horns; k.horns only makes them light instead of dark.
            Horns(c, cx, cy - 6.5f, 2.3f, k.horns ? k.light : k.dark);
            Eyes(c, cx, cy - 3.6f, 1.3f, 0.9f, k.eye, false);
            break;
        }
        default: {  // worm: a wriggling chain of segments
            for (int i = 4; i >= 0; --i) {
                // The five segments run from the tail (i 0, y 14) to the head (i 4, y 4.8). Adding
                // phase shifts the sine wave by a quarter turn per frame. The head is drawn first,
                // so each lower segment covers the one above it.
                float y = 14 - i * 2.3f, x = cx + std::sin((i + phase) * kPi / 2) * 1.8f;
                FillCircle(c, x, y, (2.4f + (i == 4) * 0.8f) * s, i % 2 ? k.body : k.dark);
            }
            // The head's x is worked out again so the eyes and horns follow its sway.
            float hx = cx + std::sin((4 + phase) * kPi / 2) * 1.8f;
            Eyes(c, hx, 14 - 4 * 2.3f - 0.3f, 1.2f, 0.8f, k.eye, false);
            if (k.horns) Horns(c, hx, 14 - 4 * 2.3f - 2.5f, 2, k.light);
            break;
        }
    }
    Outline(c, Rgb(10, 5, 15, 0.9f));
    return c;
}

// This is the phase-0 frame with every visible pixel moved 60% toward white, while each pixel
// keeps its own alpha.
Canvas Flash(const Look& k) {
    Canvas c = Body(k, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Col p = c.Get(x, y);
            if (p.a > 0) c.Set(x, y, Mix(p, Col{1, 1, 1, p.a}, 0.6f));
        }
    return c;
}

Canvas Corpse(const Look& k, int kind) {
    // A separate seed, 9000 + kind, fixes the four splash drops for each kind without disturbing
    // LookOf's colours.
    Rng rng(9000 + kind);
    Canvas c(16, 16);
    Col goo = Mix(k.dark, Rgb(60, 50, 50), 0.3f);
    FillEllipse(c, 8, 11, 6.5f, 3.5f, goo);
    for (int i = 0; i < 4; ++i) FillCircle(c, rng.Float(2, 14), rng.Float(8, 15), rng.Float(0.6f, 1.3f), goo);
    FillEllipse(c, 8, 10, 4.5f, 2.6f, Shade(k.body, 0.7f));
    Eyes(c, 8, 9.6f, 1.8f, 0.9f, k.eye, true);
    Outline(c, Rgb(10, 5, 15, 0.7f));
    return c;
}

}  // namespace

Canvas Monsters() {
    // The sheet has 1920 frames, six for each of the 320 kinds.
    Sheet s(16, 16, 1920, 16);
    for (int kind = 0; kind < 320; ++kind) {
        Look k = LookOf(kind);
        // Kind k uses frames 6k to 6k + 5: for example, kind 81 uses 486 to 489 for walking, 490
        // for the flash and 491 for the corpse.
        for (int f = 0; f < 4; ++f) s.Put(kind * 6 + f, Body(k, f));
        s.Put(kind * 6 + 4, Flash(k));
        s.Put(kind * 6 + 5, Corpse(k, kind));
    }
    return s.Image();
}

}  // namespace gen

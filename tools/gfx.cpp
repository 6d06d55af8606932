// The game sprite sheet "gfx.png": the player, the bullets of the four elements, the card icons of
// elements, firing styles and add-ons, the box icon and the target arrow.
#include <cmath>

#include "tools/assets.h"

using namespace art;

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;

// Element colours: 1 Flame, 2 Land, 3 Water, 4 Wind (matching the monster classes red, green,
// blue, white).
Col ElementCol(int e) {
    switch (e) {
        case 1: return Rgb(255, 110, 30);
        case 2: return Rgb(100, 210, 60);
        case 3: return Rgb(60, 140, 255);
        default: return Rgb(235, 240, 255);
    }
}

const Col kRim = Rgb(10, 10, 20, 0.95f);
const Col kWhite = Rgb(255, 255, 255);

Canvas Player() {
    Canvas c(64, 64);
    // Seen from above: cloak over the shoulders, gloved hands, a sword across the back and a
    // head with a hood, so the hero reads clearly against any floor.
    Col cloak = Rgb(70, 95, 200), cloakDark = Rgb(35, 45, 120), skin = Rgb(245, 200, 160);
    Col glove = Rgb(150, 100, 60), hair = Rgb(140, 80, 40);
    FillEllipse(c, 32, 36, 24, 20, cloakDark);
    FillEllipse(c, 32, 34, 21.5f, 17.5f, cloak);
    FillEllipse(c, 32, 42, 14, 8, Rgb(90, 120, 220));
    FillCircle(c, 9.5f, 34, 6.5f, glove);
    FillCircle(c, 54.5f, 34, 6.5f, glove);
    Line(c, 44, 12, 52, 48, 4, Rgb(160, 160, 175));
    FillRect(c, 42, 10, 10, 3.5f, Rgb(220, 180, 60));
    FillCircle(c, 32, 30, 13.5f, Rgb(110, 60, 35));
    FillCircle(c, 32, 31, 10.5f, skin);
    FillEllipse(c, 32, 25.5f, 11, 8, hair);
    FillCircle(c, 27.5f, 32.5f, 1.9f, Rgb(30, 30, 40));
    FillCircle(c, 36.5f, 32.5f, 1.9f, Rgb(30, 30, 40));
    GradientV(c, 10, 56, Rgb(255, 255, 255), Rgb(0, 0, 0), 0.15f);
    Outline(c, kRim);
    return c;
}

Canvas FacingMark() {
    Canvas c(64, 64);
    RadialGlow(c, 32, 32, 12, Rgb(255, 240, 150, 0.9f), 1.5f);
    FillCircle(c, 32, 32, 4.5f, Rgb(255, 250, 200));
    Ring(c, 32, 32, 6.5f, 1.5f, Rgb(255, 200, 60));
    return c;
}

Canvas Glow(int e) {
    Canvas c(64, 64);
    Col col = ElementCol(e);
    col.a = 1;
    RadialGlow(c, 32, 32, 31, col, 1.3f);
    RadialGlow(c, 32, 32, 14, col, 1.0f);
    return c;
}

Canvas Core(int e) {
    Canvas c(64, 64);
    Col col = ElementCol(e);
    switch (e) {
        case 1:  // fireball with a short tail
            FillPolygon(c, {21, 34, 32, 60, 43, 34}, Rgb(255, 70, 20, 0.8f));
            FillCircle(c, 32, 32, 13, col);
            FillCircle(c, 32, 31, 8.5f, Rgb(255, 210, 80));
            FillCircle(c, 30.5f, 28.5f, 4, Rgb(255, 255, 220));
            break;
        case 2:  // jagged stone shard
            FillPolygon(c, {32, 16, 45, 26, 43, 43, 30, 49, 19, 37, 21, 24}, Rgb(110, 90, 50));
            FillPolygon(c, {32, 16, 45, 26, 34, 33, 21, 24}, col);
            FillPolygon(c, {34, 33, 45, 26, 43, 43}, Rgb(60, 140, 40));
            Outline(c, kRim);
            break;
        case 3:  // water drop, point first
            FillCircle(c, 32, 37, 12, col);
            FillPolygon(c, {22, 33, 32, 12, 42, 33}, col);
            FillCircle(c, 28, 35, 4, Rgb(200, 230, 255));
            Outline(c, Rgb(10, 20, 60, 0.9f));
            break;
        default:  // wind: a spinning four-point star
            Star(c, 32, 32, 16, 4, 0.35f, col);
            Star(c, 32, 32, 9, 4, 0.35f, kWhite, kPi / 4);
            FillCircle(c, 32, 32, 3.5f, kWhite);
            break;
    }
    return c;
}

// A card: rounded face tinted by kind, with a light frame; the symbol is drawn on top.
Canvas CardBase(Col tint) {
    Canvas c(64, 64);
    FillRoundRect(c, 2, 2, 60, 60, 9, Shade(tint, 0.35f));
    FillRoundRect(c, 5, 5, 54, 54, 7, Shade(tint, 0.6f));
    GradientV(c, 5, 59, Rgb(255, 255, 255), Rgb(0, 0, 0), 0.2f);
    return c;
}

void FinishCard(Canvas& c) { Outline(c, kRim); }

Canvas ElementCard(int e) {
    Canvas c = CardBase(ElementCol(e));
    Canvas s(64, 64);
    Col col = ElementCol(e);
    switch (e) {
        case 1:  // flame
            FillPolygon(s, {32, 10, 44, 30, 46, 42, 40, 52, 24, 52, 18, 42, 20, 30, 26, 36}, col);
            FillPolygon(s, {32, 26, 39, 38, 38, 48, 26, 48, 25, 38}, Rgb(255, 220, 90));
            break;
        case 2:  // leaf over a hill
            FillEllipse(s, 32, 50, 22, 8, Rgb(120, 90, 50));
            FillEllipse(s, 32, 30, 10, 18, col);
            Line(s, 32, 14, 32, 48, 2, Rgb(40, 100, 30));
            Line(s, 32, 26, 38, 20, 1.5f, Rgb(40, 100, 30));
            Line(s, 32, 34, 26, 28, 1.5f, Rgb(40, 100, 30));
            break;
        case 3:  // drop
            FillCircle(s, 32, 38, 13, col);
            FillPolygon(s, {20.5f, 34, 32, 10, 43.5f, 34}, col);
            FillCircle(s, 27, 38, 4, Rgb(200, 230, 255));
            break;
        default:  // wind swirls
            Arc(s, 30, 26, 8, 4, 0, 270, col);
            Line(s, 14, 34, 30, 34, 4, col);
            Arc(s, 36, 40, 6, 4, 90, 300, col);
            Line(s, 12, 42, 36, 42, 4, col);
            Line(s, 18, 50, 44, 50, 4, col);
            break;
    }
    Outline(s, kRim);
    Paste(c, s, 0, 0);
    FinishCard(c);
    return c;
}

void Bullet(Canvas& s, float x, float y, float r = 4) {
    FillCircle(s, x, y, r + 1.5f, Rgb(255, 170, 40));
    FillCircle(s, x, y, r, Rgb(255, 245, 190));
}

// Firing styles 1-7: Single, Double, Rapid, Triple, Homing, Sweeping, Blasting. A figure at the
// bottom shows where the shots go.
Canvas StyleCard(int style) {
    Canvas c = CardBase(Rgb(150, 160, 210));
    Canvas s(64, 64);
    Col trail = Rgb(255, 230, 150, 0.8f);
    float px = 32, py = 48;
    switch (style) {
        case 1:
            Line(s, px, py - 8, px, 20, 2, trail);
            Bullet(s, px, 16);
            break;
        case 2:
            Line(s, px - 3, py - 8, 24, 20, 2, trail), Line(s, px + 3, py - 8, 40, 20, 2, trail);
            Bullet(s, 24, 16), Bullet(s, 40, 16);
            break;
        case 3:
            for (int i = 0; i < 3; ++i) Bullet(s, px, 14 + i * 10, 3);
            Line(s, 20, 18, 20, 34, 1.5f, trail), Line(s, 44, 18, 44, 34, 1.5f, trail);
            break;
        case 4:
            for (int i = -1; i <= 1; ++i) {
                Line(s, px, py - 8, px + i * 14, 20, 2, trail);
                Bullet(s, px + i * 14, 16);
            }
            break;
        case 5:  // curving toward a target
            Arc(s, 44, 38, 14, 2, 180, 300, trail);
            FillCircle(s, 46, 14, 6, Rgb(230, 60, 60));
            Ring(s, 46, 14, 8, 1.5f, Rgb(255, 120, 120));
            Bullet(s, 32, 24, 3.5f);
            break;
        case 6:  // a bar of shots turning round the figure
            Arc(s, px, 34, 20, 3, 300, 420, trail);
            for (int i = 1; i <= 4; ++i) Bullet(s, px, 34 - i * 5.0f, 2.5f);
            py = 34;
            break;
        default:  // a ring of shots
            for (int i = 0; i < 8; ++i) {
                float a = i * kPi / 4;
                Bullet(s, 32 + std::sin(a) * 18, 32 - std::cos(a) * 18, 3);
            }
            py = 32;
            break;
    }
    FillCircle(s, px, py, 6, Rgb(90, 110, 220));  // the player
    FillCircle(s, px, py - 1, 3, Rgb(245, 200, 160));
    Outline(s, kRim);
    Paste(c, s, 0, 0);
    FinishCard(c);
    return c;
}

Canvas AddOnCard(int addOn) {
    Canvas c = CardBase(Rgb(210, 180, 90));
    Canvas s(64, 64);
    switch (addOn) {
        case 1:  // speed: a lightning bolt
            FillPolygon(s, {36, 8, 18, 36, 30, 36, 24, 56, 46, 26, 34, 26, 42, 8}, Rgb(255, 240, 80));
            break;
        case 2:  // power: a burst
            Star(s, 32, 32, 24, 8, 0.45f, Rgb(255, 120, 40));
            Star(s, 32, 32, 13, 8, 0.45f, Rgb(255, 230, 120), kPi / 8);
            break;
        default:  // defence: a shield
            FillPolygon(s, {32, 8, 50, 14, 48, 36, 32, 56, 16, 36, 14, 14}, Rgb(160, 180, 210));
            FillPolygon(s, {32, 13, 45, 18, 43, 35, 32, 50}, Rgb(90, 110, 160));
            Line(s, 32, 14, 32, 50, 2, Rgb(230, 235, 245));
            break;
    }
    Outline(s, kRim);
    Paste(c, s, 0, 0);
    FinishCard(c);
    return c;
}

Canvas EmptySocket() {
    Canvas c(64, 64);
    for (int i = 0; i < 12; ++i) Arc(c, 32, 32, 20, 3, i * 30.0f, i * 30.0f + 15, Rgb(200, 200, 210, 0.5f));
    return c;
}

Canvas BoxIcon() {  // "leave the card in its chest"
    Canvas c(64, 64);
    FillRect(c, 10, 26, 44, 28, Rgb(150, 95, 45));
    FillRoundRect(c, 8, 14, 48, 16, 6, Rgb(180, 115, 55));
    FillRect(c, 8, 27, 48, 4, Rgb(220, 190, 80));
    FillRect(c, 28, 24, 8, 11, Rgb(240, 210, 90));
    for (int i = 0; i < 3; ++i) Line(c, 14, 36 + i * 6.0f, 50, 36 + i * 6.0f, 1, Rgb(110, 65, 30));
    Outline(c, kRim);
    return c;
}

Canvas TargetArrow() {  // points up: the run rotates it toward the exit
    Canvas c(64, 64);
    FillPolygon(c, {32, 4, 56, 32, 42, 32, 42, 58, 22, 58, 22, 32, 8, 32}, Rgb(255, 220, 60));
    FillPolygon(c, {32, 10, 48, 29, 38, 29, 38, 54, 32, 54}, Rgb(255, 245, 170));
    Outline(c, kRim);
    return c;
}

}  // namespace

Canvas Gfx() {
    Sheet s(64, 64, 64, 8);
    s.Put(0, Player());
    s.Put(1, FacingMark());
    for (int e = 1; e <= 4; ++e) {
        s.Put(3 + e, Glow(e));
        s.Put(7 + e, ElementCard(e));
        s.Put(11 + e, Core(e));
    }
    s.Put(22, BoxIcon());
    s.Put(23, TargetArrow());
    for (int st = 1; st <= 7; ++st) s.Put(23 + st, StyleCard(st));
    s.Put(48, EmptySocket());
    for (int a = 1; a <= 3; ++a) s.Put(48 + a, AddOnCard(a));
    return s.Image();
}

}  // namespace gen

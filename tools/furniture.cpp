// The furniture sheet: 32 x 32 frames, one per cell of a piece. Each piece is drawn whole (wide
// form) and cut into cells; the tall form is the wide one turned a quarter.
#include <cmath>

#include "tools/assets.h"

using namespace art;

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;
const Col kRim = Rgb(15, 10, 5, 0.9f);
const Col kWood = Rgb(150, 95, 50), kWoodDark = Rgb(95, 55, 25), kWoodLight = Rgb(190, 130, 75);
const Col kGold = Rgb(230, 190, 70), kIron = Rgb(120, 120, 130);

void Grain(Canvas& c, float x, float y, float w, float h, int seed) {
    Rng rng(seed);
    for (float yy = y + 3; yy < y + h - 2; yy += rng.Float(3, 5))
        Line(c, x + 2, yy, x + w - 2, yy + rng.Float(-0.5f, 0.5f), 0.6f, Rgb(110, 65, 30, 0.5f));
}

// Treasure chest seen from above, its front (and lock) at the bottom edge: red wood, gold
// corners and a glint, so loot stands out from the brown furniture.
Canvas Chest() {
    Canvas c(32, 32);
    Col wood = Rgb(170, 70, 40), woodDark = Rgb(100, 35, 20);
    FillRoundRect(c, 2, 4, 28, 25, 4, woodDark);
    FillRoundRect(c, 3.5f, 5, 25, 18, 3.5f, wood);            // the lid
    FillRect(c, 3.5f, 22, 25, 5.5f, Shade(wood, 0.8f));      // the front face
    Line(c, 4, 22, 28, 22, 1.2f, woodDark);
    FillRect(c, 7, 4, 3.5f, 24, kGold);
    FillRect(c, 21.5f, 4, 3.5f, 24, kGold);
    for (float x : {3.5f, 25.5f})
        for (float y : {5.0f, 24.5f}) FillRect(c, x, y, 3, 3, Rgb(250, 215, 90));
    FillRoundRect(c, 12.5f, 19, 7, 8, 1.5f, Rgb(250, 215, 90));
    FillCircle(c, 16, 22.3f, 1.2f, Rgb(40, 25, 10));
    FillRect(c, 15.5f, 22.5f, 1, 2.5f, Rgb(40, 25, 10));
    GradientV(c, 4, 29, Rgb(255, 255, 255), Rgb(0, 0, 0), 0.2f);
    Line(c, 12, 8, 19, 8, 1, Rgb(255, 200, 170, 0.6f));
    Outline(c, kRim);
    return c;
}

Canvas Cabinet() {  // 96 x 32: a weapon rack behind glass
    Canvas c(96, 32);
    FillRoundRect(c, 1, 3, 94, 27, 3, kWoodDark);
    FillRect(c, 4, 6, 88, 20, Rgb(70, 60, 70));
    for (int i = 0; i < 6; ++i) {
        float x = 10 + i * 14.5f;
        switch (i % 3) {
            case 0:  // sword
                Line(c, x, 8, x, 21, 2.2f, Rgb(210, 215, 230));
                Line(c, x - 3, 20, x + 3, 20, 1.6f, kGold);
                Line(c, x, 21, x, 25, 1.6f, kWoodLight);
                break;
            case 1:  // axe
                Line(c, x, 8, x, 25, 1.6f, kWoodLight);
                FillPolygon(c, {x, 9, x + 5, 7, x + 5, 15, x, 13}, Rgb(190, 195, 205));
                break;
            default:  // bow
                Arc(c, x - 4, 16, 8, 1.6f, 30, 150, kWoodLight);
                Line(c, x + 2.9f, 9, x + 2.9f, 23, 0.6f, Rgb(230, 230, 230));
                break;
        }
    }
    FillRect(c, 4, 6, 88, 20, Rgb(180, 220, 255, 0.15f));  // glass sheen
    Line(c, 10, 25, 24, 7, 1.5f, Rgb(255, 255, 255, 0.25f));
    Line(c, 58, 25, 72, 7, 1.5f, Rgb(255, 255, 255, 0.25f));
    FillRect(c, 1, 26, 94, 4, kWood);
    Outline(c, kRim);
    return c;
}

Canvas Bookcase() {  // 96 x 32: shelves of coloured spines
    Canvas c(96, 32);
    FillRoundRect(c, 1, 2, 94, 28, 2, kWoodDark);
    Rng rng(31);
    for (int shelf = 0; shelf < 2; ++shelf) {
        float y0 = 4 + shelf * 13, x = 4;
        while (x < 90) {
            float w = rng.Float(2.5f, 4.5f), h = rng.Float(8, 11);
            if (x + w > 92) break;
            Col col = Hsv(rng.Float(0, 1), rng.Float(0.4f, 0.8f), rng.Float(0.5f, 0.9f));
            FillRect(c, x, y0 + 11 - h, w, h, col);
            FillRect(c, x, y0 + 11 - h + 2, w, 1, Shade(col, 1.4f));
            x += w + 0.5f;
            if (rng.Int(0, 9) == 0) x += 3;
        }
        FillRect(c, 2, y0 + 11, 92, 2, kWood);
    }
    Outline(c, kRim);
    return c;
}

Canvas Workbench() {  // 96 x 64: a table with tools on it
    Canvas c(96, 64);
    FillRoundRect(c, 2, 4, 92, 54, 3, kWoodDark);
    FillRoundRect(c, 4, 6, 88, 48, 2, kWoodLight);
    Grain(c, 4, 6, 88, 48, 41);
    FillRect(c, 4, 52, 88, 5, kWood);
    // Hammer, saw, a vice, gears and a scroll of plans.
    Line(c, 14, 16, 30, 30, 2.5f, kWood);
    FillRect(c, 9, 11, 10, 7, kIron);
    FillPolygon(c, {40, 38, 64, 30, 66, 36, 42, 44}, Rgb(200, 205, 215));
    for (int i = 0; i < 8; ++i) FillPolygon(c, {42.f + i * 3, 43.f - i, 44.f + i * 3, 42.f - i, 44.f + i * 3, 45.f - i}, Rgb(200, 205, 215));
    FillRect(c, 64, 28, 8, 10, kWoodDark);
    for (int g = 0; g < 2; ++g) {
        float gx = 70 + g * 10, gy = 16 + g * 6, r = 6 - g * 2;
        for (int t = 0; t < 8; ++t) {
            float a = t * kPi / 4;
            FillCircle(c, gx + std::sin(a) * r, gy - std::cos(a) * r, 1.4f, kIron);
        }
        FillCircle(c, gx, gy, r, kIron);
        FillCircle(c, gx, gy, r * 0.35f, kWoodLight);
    }
    FillRect(c, 20, 40, 14, 10, Rgb(235, 225, 190));
    Line(c, 22, 43, 32, 43, 0.7f, Rgb(90, 80, 160));
    Line(c, 22, 46, 30, 46, 0.7f, Rgb(90, 80, 160));
    FillRect(c, 74, 38, 14, 12, Rgb(90, 90, 100));  // anvil block
    FillRect(c, 72, 38, 18, 4, Rgb(130, 130, 145));
    Outline(c, kRim);
    return c;
}

Canvas Altar() {  // 96 x 64: a rune dais with a glowing circle (set 29-40)
    Canvas c(96, 64);
    FillRoundRect(c, 2, 4, 92, 56, 6, Rgb(90, 85, 100));
    FillRoundRect(c, 6, 8, 84, 48, 5, Rgb(130, 125, 145));
    RadialGlow(c, 48, 32, 30, Rgb(200, 120, 255, 0.9f), 1.2f);
    Ring(c, 48, 32, 20, 2.5f, Rgb(230, 180, 255));
    Ring(c, 48, 32, 13, 1.5f, Rgb(230, 180, 255));
    for (int i = 0; i < 6; ++i) {
        float a = i * kPi / 3;
        float x = 48 + std::sin(a) * 20, y = 32 - std::cos(a) * 20;
        FillCircle(c, x, y, 2.5f, Rgb(255, 230, 255));
    }
    std::vector<float> tri;
    for (int i = 0; i < 3; ++i) tri.push_back(48 + std::sin(i * 2 * kPi / 3) * 13), tri.push_back(32 - std::cos(i * 2 * kPi / 3) * 13);
    FillPolygon(c, tri, Rgb(210, 150, 255, 0.6f));
    for (int i = 0; i < 4; ++i) FillCircle(c, i % 2 ? 86 : 10, i / 2 ? 52 : 12, 4, Rgb(80, 70, 90));
    for (int i = 0; i < 4; ++i) FillCircle(c, i % 2 ? 86 : 10, i / 2 ? 51 : 11, 2, Rgb(255, 200, 120));
    Outline(c, kRim);
    return c;
}

Canvas Tomb() {  // 96 x 64: a stone sarcophagus with gold trim (set 53-64)
    Canvas c(96, 64);
    FillRoundRect(c, 4, 6, 88, 52, 10, Rgb(110, 115, 120));
    FillRoundRect(c, 8, 10, 80, 44, 8, Rgb(175, 180, 185));
    FillRoundRect(c, 12, 14, 72, 36, 6, Rgb(150, 155, 162));
    Line(c, 12, 14, 84, 14, 2, kGold);
    Line(c, 12, 50, 84, 50, 2, kGold);
    // A carved figure: head, crossed arms, a sword down the middle.
    FillCircle(c, 24, 32, 6, Rgb(195, 198, 205));
    FillEllipse(c, 50, 32, 20, 9, Rgb(190, 193, 200));
    Line(c, 34, 32, 78, 32, 2.5f, kGold);
    Line(c, 36, 28, 36, 36, 2, kGold);
    Line(c, 42, 25, 48, 39, 2, Rgb(150, 155, 162));
    Line(c, 42, 39, 48, 25, 2, Rgb(150, 155, 162));
    GradientV(c, 6, 58, Rgb(255, 255, 255), Rgb(0, 0, 0), 0.2f);
    Outline(c, kRim);
    return c;
}

Canvas Exit() {  // 96 x 64: stairs leading down, lit green at the top
    Canvas c(96, 64);
    FillRoundRect(c, 2, 2, 92, 60, 4, Rgb(70, 70, 80));
    for (int i = 0; i < 6; ++i) {
        float y = 8 + i * 8.5f, v = 1 - i * 0.15f;
        FillRect(c, 10, y, 76, 8.5f, Shade(Rgb(170, 165, 150), v));
        FillRect(c, 10, y, 76, 1.5f, Shade(Rgb(220, 215, 200), v));
    }
    FillRect(c, 10, 54, 76, 6, Rgb(10, 10, 15));
    FillRect(c, 4, 4, 6, 56, Rgb(110, 110, 120));
    FillRect(c, 86, 4, 6, 56, Rgb(110, 110, 120));
    RadialGlow(c, 48, 8, 26, Rgb(120, 255, 140, 0.7f), 1.5f);
    FillPolygon(c, {48, 34, 40, 24, 45, 24, 45, 14, 51, 14, 51, 24, 56, 24}, Rgb(140, 255, 150));
    Outline(c, kRim);
    return c;
}

// Cuts a piece into 32 x 32 cells in reading order and puts them from frame `first` on.
void PutPiece(Sheet& s, const Canvas& piece, int first) {
    int cols = piece.W() / 32, rows = piece.H() / 32, k = first;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) s.Put(k++, Cut(piece, col * 32, r * 32, 32, 32));
}

}  // namespace

Canvas Furniture() {
    Sheet s(32, 32, 300, 20);
    // Chests: kind 2 has the wall above, so its front faces down, as drawn; the others turn.
    Canvas chest = Chest();
    s.Put(2, chest);
    s.Put(0, Rotate90(chest, 2));
    s.Put(1, Rotate90(chest, 3));
    s.Put(3, Rotate90(chest, 1));
    Canvas cab = Cabinet(), book = Bookcase(), bench = Workbench(), altar = Altar(), tomb = Tomb();
    PutPiece(s, cab, 4);
    PutPiece(s, Rotate90(cab, 1), 7);
    PutPiece(s, book, 10);
    PutPiece(s, Rotate90(book, 1), 13);
    PutPiece(s, bench, 17);
    PutPiece(s, Rotate90(bench, 1), 23);
    PutPiece(s, altar, 29);
    PutPiece(s, Rotate90(altar, 1), 35);
    PutPiece(s, Exit(), 41);
    PutPiece(s, tomb, 53);
    PutPiece(s, Rotate90(tomb, 1), 59);
    return s.Image();
}

}  // namespace gen

// Small drawing kit for the asset generator: a float RGBA canvas with anti-aliased shapes, so that
// each picture is a short list of fills, circles, lines and outlines that is easy to redraw.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Col {
    float r = 0, g = 0, b = 0, a = 0;  // 0..1, not premultiplied
};
Col Rgb(int r, int g, int b, float a = 1.0f);
Col Mix(Col a, Col b, float t);
Col Shade(Col c, float f);  // multiplies r, g, b by f (clamped)
Col Hsv(float h, float s, float v, float a = 1.0f);  // h wraps at 1

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h);
    int W() const { return w_; }
    int H() const { return h_; }
    Col Get(int x, int y) const;
    void Set(int x, int y, Col c);
    // Paints c over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Col c, float coverage = 1.0f);
    // Adds light: for glows that are drawn additively in the game.
    void AddLight(int x, int y, Col c, float amount);

private:
    int w_ = 0, h_ = 0;
    std::vector<Col> px_;
};

// Shapes. Coordinates are in pixels with (0,0) the top-left corner of the top-left pixel, so a
// circle centred at (8,8) with radius 8 fills a 16 x 16 frame.
void FillRect(Canvas& c, float x, float y, float w, float h, Col col);
void FillRoundRect(Canvas& c, float x, float y, float w, float h, float radius, Col col);
void FillCircle(Canvas& c, float cx, float cy, float r, Col col);
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Col col);
void Ring(Canvas& c, float cx, float cy, float r, float width, Col col);
void Line(Canvas& c, float x0, float y0, float x1, float y1, float width, Col col);
void FillPolygon(Canvas& c, const std::vector<float>& xy, Col col);
// Star with `points` tips of radius r and inner corners at r * inner; turn in radians.
void Star(Canvas& c, float cx, float cy, float r, int points, float inner, Col col, float turn = 0);
// Arc of a ring from angle a0 to a1 in degrees, 0 = up, clockwise.
void Arc(Canvas& c, float cx, float cy, float r, float width, float a0, float a1, Col col);
// Vertical gradient across a rectangle, only over pixels that are already painted (keeps shapes).
void GradientV(Canvas& c, float y0, float y1, Col top, Col bottom, float strength);
// Radial light from the centre outward, alpha falling to 0 at radius r (for glows).
void RadialGlow(Canvas& c, float cx, float cy, float r, Col col, float power);
// Dark rim around everything painted: pixels next to painted ones that are empty get col.
void Outline(Canvas& c, Col col);
// Copies src into dst at (x, y), painting over.
void Paste(Canvas& dst, const Canvas& src, int x, int y);
// Part of src (sx, sy, w, h) copied into a new canvas.
Canvas Cut(const Canvas& src, int sx, int sy, int w, int h);
Canvas Rotate90(const Canvas& src, int quarterTurns);  // clockwise

// A deterministic generator of its own, so the files come out byte-identical on every run.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next();
    int Int(int lo, int hi);           // inclusive
    float Float(float lo = 0, float hi = 1);

private:
    uint64_t s_;
};

// Strip of equal frames, left to right, then top to bottom.
class Sheet {
public:
    Sheet(int frameW, int frameH, int frames, int perRow);
    void Put(int frame, const Canvas& pic);
    const Canvas& Image() const { return img_; }

private:
    int fw_, fh_, frames_, perRow_;
    Canvas img_;
};

// Text drawn from a TrueType file through FreeType; answers false when the font cannot be used.
bool DrawText(Canvas& c, const std::string& fontPath, int pixelSize, const std::string& text, float x,
              float baselineY, Col col);
int TextWidth(const std::string& fontPath, int pixelSize, const std::string& text);

}  // namespace art

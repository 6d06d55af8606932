/*
 * A float RGBA canvas with anti-aliased shapes, built on two fill helpers. One uses a signed
 * distance function to give a one-pixel soft edge; the other counts 4 x 4 samples with an inside
 * test. Both feed Canvas::Blend, a non-premultiplied "over". GradientV and Outline are post-passes
 * that read back what is already painted, so they must run after the shapes. Sheet lays frames
 * into a grid, Rng is a seeded splitmix64, and text goes through FreeType, with the font reopened
 * on every call.
 */
#include "tools/draw.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace art {

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Coverage from a signed distance (negative inside): one pixel of soft edge.
float Cover(float d) { return Clamp01(0.5f - d); }

template <typename Sdf>
void FillSdf(Canvas& c, float x0, float y0, float x1, float y1, Col col, Sdf sdf) {
    // Bounds are padded by one pixel so the soft edge outside the shape is reached, then clipped
    // to the canvas. The distance is taken at pixel centres.
    int ix0 = std::max(0, (int)std::floor(x0) - 1), iy0 = std::max(0, (int)std::floor(y0) - 1);
    int ix1 = std::min(c.W() - 1, (int)std::ceil(x1) + 1), iy1 = std::min(c.H() - 1, (int)std::ceil(y1) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float cov = Cover(sdf(x + 0.5f, y + 0.5f));
            if (cov > 0) c.Blend(x, y, col, cov);
        }
}

// Shapes without a cheap distance function: 4 x 4 samples a pixel.
template <typename Inside>
void FillSampled(Canvas& c, float x0, float y0, float x1, float y1, Col col, Inside inside) {
    // There is no padding here because samples count only when they are strictly inside.
    int ix0 = std::max(0, (int)std::floor(x0)), iy0 = std::max(0, (int)std::floor(y0));
    int ix1 = std::min(c.W() - 1, (int)std::ceil(x1)), iy1 = std::min(c.H() - 1, (int)std::ceil(y1));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++n;
            // Coverage is the inside fraction: for example, 8 of 16 samples gives 0.5.
            if (n) c.Blend(x, y, col, n / 16.0f);
        }
}

// Distance to a box of half-size hw x hh with corners rounded by r; r = 0 gives a plain box. For a
// box centred at (8,8) with half-sizes 4, the point (14,8) gives qx = 2, qy = -4 and a distance of
// 2, while the centre gives -4.
float BoxSdf(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

Col Rgb(int r, int g, int b, float a) { return Col{r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// t is not clamped, so values outside 0..1 extrapolate.
Col Mix(Col a, Col b, float t) {
    return Col{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Col Shade(Col c, float f) { return Col{Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a}; }

// Each channel is a clamped triangle wave over the hue wheel. At h = 0, r = 1, g = 0, b = 0 (red);
// at h = 1/3, h * 6 = 2 gives r = 0, g = 1, b = 0 (green).
Col Hsv(float h, float s, float v, float a) {
    h -= std::floor(h);
    float r = Clamp01(std::fabs(h * 6 - 3) - 1), g = Clamp01(2 - std::fabs(h * 6 - 2)),
          b = Clamp01(2 - std::fabs(h * 6 - 4));
    // Saturation blends each channel toward v, so s = 0 gives grey at level v.
    return Col{v * (1 - s + s * r), v * (1 - s + s * g), v * (1 - s + s * b), a};
}

// Pixels start as Col{}, which is fully transparent.
Canvas::Canvas(int w, int h) : w_(w), h_(h), px_((size_t)w * h) {}

Col Canvas::Get(int x, int y) const {
    // Reads outside the canvas answer transparent, so Outline and Cut treat the border as empty.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Col{};
    return px_[(size_t)y * w_ + x];
}

void Canvas::Set(int x, int y, Col c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[(size_t)y * w_ + x] = c;
}

void Canvas::Blend(int x, int y, Col c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Col& d = px_[(size_t)y * w_ + x];
    // Coverage scales the source alpha. For example, an opaque colour at coverage 0.5 over an
    // opaque pixel gives sa = 0.5, oa = 1 and an even mix of the two colours.
    float sa = Clamp01(c.a * coverage);
    float oa = sa + d.a * (1 - sa);
    // If both are transparent, the pixel is reset instead of dividing by zero.
    if (oa <= 0) {
        d = Col{};
        return;
    }
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

void Canvas::AddLight(int x, int y, Col c, float amount) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Col& d = px_[(size_t)y * w_ + x];
    // Glow pictures are drawn additively, so colour times alpha is what counts: keep colour full and
    // let alpha carry the falloff.
    float a = Clamp01(amount);
    // Alpha is combined as a union, so repeated light only approaches 1. Colour is an
    // alpha-weighted average toward c.
    float oa = Clamp01(d.a + a * (1 - d.a));
    if (oa <= 0) return;
    d.r = Clamp01((d.r * d.a + c.r * a) / oa);
    d.g = Clamp01((d.g * d.a + c.g * a) / oa);
    d.b = Clamp01((d.b * d.a + c.b * a) / oa);
    d.a = oa;
}

void FillRect(Canvas& c, float x, float y, float w, float h, Col col) {
    FillSdf(c, x, y, x + w, y + h, col,
            [=](float px, float py) { return BoxSdf(px, py, x + w / 2, y + h / 2, w / 2, h / 2, 0); });
}

void FillRoundRect(Canvas& c, float x, float y, float w, float h, float radius, Col col) {
    // The radius is capped at half the shorter side so the inner box in BoxSdf never gets a
    // negative size; for example, w 10, h 6 and radius 5 becomes radius 3.
    radius = std::min(radius, std::min(w, h) / 2);
    FillSdf(c, x, y, x + w, y + h, col,
            [=](float px, float py) { return BoxSdf(px, py, x + w / 2, y + h / 2, w / 2, h / 2, radius); });
}

void FillCircle(Canvas& c, float cx, float cy, float r, Col col) {
    FillSdf(c, cx - r, cy - r, cx + r, cy + r, col,
            [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; });
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Col col) {
    float m = std::min(rx, ry);
    FillSdf(c, cx - rx, cy - ry, cx + rx, cy + ry, col, [=](float px, float py) {
        // This is an approximate distance: the normalised radius minus 1, scaled by the shorter
        // radius. It is exact for circles, so on long ellipses the edge is softer along the major
        // axis.
        float k = std::hypot((px - cx) / rx, (py - cy) / ry);
        return (k - 1) * m;
    });
}

void Ring(Canvas& c, float cx, float cy, float r, float width, Col col) {
    FillSdf(c, cx - r - width, cy - r - width, cx + r + width, cy + r + width, col,
            [=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - r) - width / 2; });
}

void Line(Canvas& c, float x0, float y0, float x1, float y1, float width, Col col) {
    float hw = width / 2;
    FillSdf(c, std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw, col,
            [=](float px, float py) {
                float dx = x1 - x0, dy = y1 - y0;
                float len2 = dx * dx + dy * dy;
                // The pixel is projected onto the segment, and t is clamped so the ends become
                // round caps. A zero-length line draws a dot of radius hw.
                float t = len2 > 0 ? Clamp01(((px - x0) * dx + (py - y0) * dy) / len2) : 0;
                return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - hw;
            });
}

void FillPolygon(Canvas& c, const std::vector<float>& xy, Col col) {
    // Fewer than three points draws nothing. With an odd count, the last lone value is ignored by
    // both the bounds loop and n.
    if (xy.size() < 6) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        x0 = std::min(x0, xy[i]), x1 = std::max(x1, xy[i]);
        y0 = std::min(y0, xy[i + 1]), y1 = std::max(y1, xy[i + 1]);
    }
    size_t n = xy.size() / 2;
    FillSampled(c, x0, y0, x1, y1, col, [&](float px, float py) {
        bool in = false;
        // This is an even-odd crossing test: j trails i, so every edge, including the closing one,
        // is tested once. Overlapping parts of a polygon flip back to outside.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // The straddle check skips horizontal edges, so yj - yi is never zero in the division.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    });
}

void Star(Canvas& c, float cx, float cy, float r, int points, float inner, Col col, float turn) {
    std::vector<float> xy;
    // 2 * points vertices alternate between tip and inner corner. Angles start at up and turn
    // clockwise (x from sin, y from -cos); five points means 36 degrees a step.
    for (int i = 0; i < points * 2; ++i) {
        float a = i * 3.14159265f / points + turn;
        float rr = (i & 1) ? r * inner : r;
        xy.push_back(cx + std::sin(a) * rr);
        xy.push_back(cy - std::cos(a) * rr);
    }
    FillPolygon(c, xy, col);
}

void Arc(Canvas& c, float cx, float cy, float r, float width, float a0, float a1, Col col) {
    float R = r + width;
    FillSampled(c, cx - R, cy - R, cx + R, cy + R, col, [=](float px, float py) {
        float d = std::hypot(px - cx, py - cy);
        if (std::fabs(d - r) > width / 2) return false;
        // atan2(dx, -dy) gives 0 at up, increasing clockwise in y-down pixels, and is mapped to
        // 0..360.
        float a = std::atan2(px - cx, -(py - cy)) * 180.0f / 3.14159265f;
        if (a < 0) a += 360;
        // lo is folded into 0..360 but span is not. For a0 = 200 and a1 = 520, span is 320, and a
        // point at 180 has rel = 340, so it is excluded; a span of 360 or more gives the whole
        // ring.
        float lo = std::fmod(a0 + 720.0f, 360.0f), span = a1 - a0;
        float rel = std::fmod(a - lo + 720.0f, 360.0f);
        return rel <= span;
    });
}

void GradientV(Canvas& c, float y0, float y1, Col top, Col bottom, float strength) {
    for (int y = 0; y < c.H(); ++y)
        for (int x = 0; x < c.W(); ++x) {
            Col p = c.Get(x, y);
            if (p.a <= 0) continue;
            // t is 0 above y0 and 1 below y1. The max keeps the divisor at 1 or more when y1 <=
            // y0.
            float t = Clamp01((y + 0.5f - y0) / std::max(1.0f, y1 - y0));
            Col g = Mix(top, bottom, t);
            // Only colour moves, by strength times the gradient's own alpha; alpha is kept, so
            // shapes keep their edges.
            p.r += (g.r - p.r) * strength * g.a;
            p.g += (g.g - p.g) * strength * g.a;
            p.b += (g.b - p.b) * strength * g.a;
            c.Set(x, y, p);
        }
}

void RadialGlow(Canvas& c, float cx, float cy, float r, Col col, float power) {
    for (int y = 0; y < c.H(); ++y)
        for (int x = 0; x < c.W(); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1) continue;
            // Weight is col.a * (1 - d)^power. For example, with alpha 0.9, power 1.2 and d = 0.5,
            // this is about 0.39.
            c.AddLight(x, y, col, col.a * std::pow(1 - d, power));
        }
}

void Outline(Canvas& c, Col col) {
    // Reading from a copy keeps new rim pixels from spreading the rim further, so it stays one
    // pixel wide.
    Canvas src = c;
    for (int y = 0; y < c.H(); ++y)
        for (int x = 0; x < c.W(); ++x) {
            float self = src.Get(x, y).a;
            if (self >= 0.99f) continue;
            float m = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Diagonal neighbours count 0.6, so the rim is thinner at corners.
                    float w = (dx && dy) ? 0.6f : 1.0f;
                    m = std::max(m, src.Get(x + dx, y + dy).a * w);
                }
            // Semi-transparent pixels get a rim only where a neighbour is more opaque than they
            // are.
            if (m <= self) continue;
            // Put the rim behind what is there.
            Col under = col;
            under.a = col.a * m;
            Col top = src.Get(x, y);
            // A one-pixel canvas reuses Blend to lay the existing pixel over the rim colour.
            Canvas tmp(1, 1);
            tmp.Set(0, 0, under);
            tmp.Blend(0, 0, top, 1.0f);
            c.Set(x, y, tmp.Get(0, 0));
        }
}

void Paste(Canvas& dst, const Canvas& src, int x, int y) {
    for (int j = 0; j < src.H(); ++j)
        for (int i = 0; i < src.W(); ++i) {
            Col p = src.Get(i, j);
            // Transparent pixels are skipped, and Blend clips anything that falls outside dst.
            if (p.a > 0) dst.Blend(x + i, y + j, p, 1.0f);
        }
}

Canvas Cut(const Canvas& src, int sx, int sy, int w, int h) {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.Set(i, j, src.Get(sx + i, sy + j));
    return out;
}

Canvas Rotate90(const Canvas& src, int quarterTurns) {
    Canvas cur = src;
    // Turns are folded into 0..3, so -1 becomes 3.
    for (int q = 0; q < ((quarterTurns % 4) + 4) % 4; ++q) {
        Canvas out(cur.H(), cur.W());
        for (int j = 0; j < cur.H(); ++j)
            for (int i = 0; i < cur.W(); ++i) out.Set(cur.H() - 1 - j, i, cur.Get(i, j));
        cur = out;
    }
    return cur;
}

uint32_t Rng::Next() {
    // splitmix64: small, fast and the same on every compiler.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The high 32 bits of the mixed 64-bit value are returned.
    return (uint32_t)((z ^ (z >> 31)) >> 32);
}

int Rng::Int(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    // Reversed bounds are swapped. Int(0, 9) is Next() % 10.
    return lo + (int)(Next() % (uint32_t)(hi - lo + 1));
}

// The 32-bit value is scaled by 2^-32 before it spans lo..hi.
float Rng::Float(float lo, float hi) { return lo + (hi - lo) * (Next() / 4294967296.0f); }

Sheet::Sheet(int frameW, int frameH, int frames, int perRow)
    : fw_(frameW), fh_(frameH), frames_(frames), perRow_(perRow),
      img_(frameW * perRow, frameH * ((frames + perRow - 1) / perRow)) {}

void Sheet::Put(int frame, const Canvas& pic) {
    // Frames outside 0..frames-1 are dropped. Pixels are overwritten with Set, and a smaller pic
    // leaves the rest transparent.
    if (frame < 0 || frame >= frames_) return;
    int ox = (frame % perRow_) * fw_, oy = (frame / perRow_) * fh_;
    for (int j = 0; j < fh_; ++j)
        for (int i = 0; i < fw_; ++i) img_.Set(ox + i, oy + j, pic.Get(i, j));
}

namespace {

// Owns a FreeType library and face for one call and releases them in reverse order.
struct Face {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    Face(const std::string& path, int size) {
        // An init failure leaves both handles null; a face that fails to load stays null, which is
        // what callers check.
        if (FT_Init_FreeType(&lib)) return;
        if (FT_New_Face(lib, path.c_str(), 0, &face)) face = nullptr;
        if (face) FT_Set_Pixel_Sizes(face, 0, size);
    }
    ~Face() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};

}  // namespace

int TextWidth(const std::string& fontPath, int pixelSize, const std::string& text) {
    Face f(fontPath, pixelSize);
    if (!f.face) return 0;
    long pen = 0;
    for (unsigned char ch : text) {
        if (FT_Load_Char(f.face, ch, FT_LOAD_DEFAULT)) continue;
        // Advances are in 26.6 fixed point, so >> 6 gives pixels. Each byte is taken as a
        // character code, glyphs that fail to load add nothing, and there is no kerning.
        pen += f.face->glyph->advance.x;
    }
    return (int)(pen >> 6);
}

bool DrawText(Canvas& c, const std::string& fontPath, int pixelSize, const std::string& text, float x,
              float baselineY, Col col) {
    Face f(fontPath, pixelSize);
    if (!f.face) return false;
    // The pen stays in 26.6 so fractional x carries across glyphs.
    long pen = (long)(x * 64);
    for (unsigned char ch : text) {
        if (FT_Load_Char(f.face, ch, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = f.face->glyph;
        // bitmap_top is measured upward from the baseline, so it is subtracted in y-down pixels.
        int gx = (int)(pen >> 6) + g->bitmap_left, gy = (int)baselineY - g->bitmap_top;
        for (unsigned j = 0; j < g->bitmap.rows; ++j)
            for (unsigned i = 0; i < g->bitmap.width; ++i) {
                // Rows are pitch bytes apart, and each byte is 8-bit grey coverage.
                float cov = g->bitmap.buffer[j * g->bitmap.pitch + i] / 255.0f;
                if (cov > 0) c.Blend(gx + (int)i, gy + (int)j, col, cov);
            }
        pen += g->advance.x;
    }
    return true;
}

}  // namespace art

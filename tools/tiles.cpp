// Dungeon wall and floor textures. The run multiplies them by the level colour and the floor
// lightness, so they are drawn in light greys with the structure in brightness only.
#include <algorithm>
#include <cmath>

#include "tools/assets.h"

using namespace art;

namespace gen {

namespace {

Col Grey(float v) { return Col{v, v, v, 1}; }

// Smooth noise that wraps at 64 pixels, so neighbouring tiles meet without a seam in the grain.
class WrapNoise {
public:
    explicit WrapNoise(Rng& rng, int cells) : n_(cells), v_(cells * cells) {
        for (float& x : v_) x = rng.Float(-1, 1);
    }
    float At(float x, float y) const {
        float fx = x / 64.0f * n_, fy = y / 64.0f * n_;
        int x0 = (int)std::floor(fx), y0 = (int)std::floor(fy);
        float tx = fx - x0, ty = fy - y0;
        tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
        auto g = [&](int i, int j) { return v_[((j % n_ + n_) % n_) * n_ + ((i % n_ + n_) % n_)]; };
        float a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * tx;
        float b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * tx;
        return a + (b - a) * ty;
    }

private:
    int n_;
    std::vector<float> v_;
};

// Stone blocks in running bond; every tile has mortar on its top and left edges only, so tiles
// joined in any order keep the bond lines continuous.
Canvas WallTile(int index) {
    Rng rng(1000 + index);
    WrapNoise grain(rng, 8), fine(rng, 32);
    Canvas c(64, 64);
    const int rowH = 16;
    for (int row = 0; row < 4; ++row) {
        int offset = (row % 2) ? 16 : 0;
        for (int b = -1; b < 3; ++b) {
            int x0 = offset + b * 32, y0 = row * rowH;
            float base = rng.Float(0.8f, 0.92f);  // narrow, so bricks split by a tile edge still match
            bool cracked = rng.Int(0, 9) == 0, mossy = rng.Int(0, 7) == 0;
            for (int y = y0; y < y0 + rowH; ++y)
                for (int x = std::max(0, x0); x < std::min(64, x0 + 32); ++x) {
                    int lx = x - x0, ly = y - y0;
                    float v = base + grain.At(x, y) * 0.05f + fine.At(x, y) * 0.04f;
                    if (lx < 2 || ly < 2) v = 0.45f + fine.At(x, y) * 0.05f;  // mortar
                    else if (lx == 2 || ly == 2) v += 0.08f;                  // lit top-left bevel
                    else if (lx == 31 || ly == rowH - 1) v -= 0.12f;         // shaded edge
                    if (mossy && lx > 2 && ly > 2) v *= 0.9f + 0.1f * grain.At(x * 2.0f, y * 2.0f);
                    c.Set(x, y, Grey(std::clamp(v, 0.0f, 1.0f)));
                }
            if (cracked) {
                float cx = x0 + rng.Float(8, 24), cy = y0 + 3;
                for (int k = 0; k < 4; ++k) {
                    float nx = cx + rng.Float(-4, 4), ny = cy + 3;
                    Line(c, cx, cy, nx, ny, 1, Grey(0.5f));
                    cx = nx, cy = ny;
                }
            }
        }
    }
    return c;
}

// Flagstones, four slabs a tile with grout on the top and left edges of each.
Canvas FloorTile(int index) {
    Rng rng(2000 + index);
    WrapNoise grain(rng, 8), fine(rng, 32);
    Canvas c(64, 64);
    for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx) {
            float base = rng.Float(0.8f, 0.97f);
            for (int y = sy * 32; y < sy * 32 + 32; ++y)
                for (int x = sx * 32; x < sx * 32 + 32; ++x) {
                    int lx = x - sx * 32, ly = y - sy * 32;
                    float v = base + grain.At(x, y) * 0.04f + fine.At(x, y) * 0.03f;
                    if (lx < 1 || ly < 1) v = 0.55f;
                    else if (lx == 1 || ly == 1) v += 0.05f;
                    else if (lx == 31 || ly == 31) v -= 0.07f;
                    c.Set(x, y, Grey(std::clamp(v, 0.0f, 1.0f)));
                }
        }
    // A few pebbles and a crack now and then, so the repetition is not obvious.
    int pebbles = rng.Int(0, 3);
    for (int i = 0; i < pebbles; ++i) {
        float x = rng.Float(4, 60), y = rng.Float(4, 60), r = rng.Float(0.8f, 1.8f);
        FillCircle(c, x + 0.6f, y + 0.6f, r, Grey(0.6f));
        FillCircle(c, x, y, r, Grey(0.93f));
    }
    if (rng.Int(0, 4) == 0) {
        float x = rng.Float(6, 58), y = rng.Float(6, 58);
        for (int k = 0; k < 5; ++k) {
            float nx = x + rng.Float(-5, 5), ny = y + rng.Float(-5, 5);
            Line(c, x, y, nx, ny, 0.8f, Grey(0.62f));
            x = nx, y = ny;
        }
    }
    return c;
}

}  // namespace

Canvas Walls() {
    Sheet s(64, 64, 64, 8);
    for (int i = 0; i < 64; ++i) s.Put(i, WallTile(i));
    return s.Image();
}

Canvas Floors() {
    Sheet s(64, 64, 64, 8);
    for (int i = 0; i < 64; ++i) s.Put(i, FloorTile(i));
    return s.Image();
}

}  // namespace gen

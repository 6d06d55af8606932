/*
 * Holds the single draw state and keeps its derived values current: colour and alpha setters clamp
 * and repack the vertex colour, scale and rotation setters rebuild the matrix from a cached cosine
 * and sine. AppendQuad stamps the current colour and blend mode onto four corners it is given and
 * hands them to the batch together with their area.
 */
#include "platform/sdl/draw_state.h"

#include <algorithm>
#include <cmath>

namespace plat::sdl {
namespace {

DrawState g_state;

int ClampByte(int v) { return std::clamp(v, 0, 255); }

void UpdateColor() {
    // Alpha is turned into a byte by rounding, e.g. 0.5 gives lround(127.5) = 128 and 1.0 gives
    // 255.
    int a = int(std::lround(std::clamp(g_state.alpha, 0.0f, 1.0f) * 255.0f));
    g_state.rgba = PackColor(g_state.r, g_state.g, g_state.b, a);
}

// These start at the values for rotation 0, matching DrawState's default, so the matrix is right
// before any SetRotation.
float g_cos = 1.0f, g_sin = 0.0f;  // of the current rotation

void UpdateMatrix() {
    // y grows downward, so this standard rotation turns clockwise on screen.
    g_state.m00 = g_cos * g_state.scaleX;
    // E.g. 90° at scale 1: cos 0, sin 1, so m01 = -1 and m10 = 1, and a local offset (1, 0) lands
    // at (x, y + 1), straight below the origin.
    g_state.m01 = -g_sin * g_state.scaleY;
    g_state.m10 = g_sin * g_state.scaleX;
    g_state.m11 = g_cos * g_state.scaleY;
}

}  // namespace

const DrawState& State() { return g_state; }

float QuadArea(const float cx[4], const float cy[4]) {
    // The shoelace formula; a triangle given as a quad with its last corner repeated counts right.
    const float twice = (cx[0] * cy[1] - cx[1] * cy[0]) + (cx[1] * cy[2] - cx[2] * cy[1]) +
                        (cx[2] * cy[3] - cx[3] * cy[2]) + (cx[3] * cy[0] - cx[0] * cy[3]);
    // E.g. a 2 × 3 rectangle gives twice = ±12 and an area of 6; fabs makes either winding,
    // including one mirrored by a negative scale, count the same.
    return std::fabs(twice) * 0.5f;
}

void AppendQuad(GLuint texture, const float cx[4], const float cy[4], float u0, float v0, float u1,
                float v1) {
    Vertex* v = batch::AppendQuad(texture, g_state.blend, QuadArea(cx, cy));
    const uint32_t c = g_state.rgba;
    // du and dv of 0 mark these as quad vertices rather than point sprites.
    v[0] = {cx[0], cy[0], u0, v0, 0, 0, c};
    v[1] = {cx[1], cy[1], u1, v0, 0, 0, c};
    v[2] = {cx[2], cy[2], u1, v1, 0, 0, c};
    v[3] = {cx[3], cy[3], u0, v1, 0, 0, c};
}

}  // namespace plat::sdl

namespace plat {

using sdl::g_state;

void SetColor(int r, int g, int b) {
    g_state.r = sdl::ClampByte(r);
    g_state.g = sdl::ClampByte(g);
    g_state.b = sdl::ClampByte(b);
    sdl::UpdateColor();
}

void GetColor(int& r, int& g, int& b) {
    r = g_state.r;
    g = g_state.g;
    b = g_state.b;
}

void SetAlpha(float alpha) {
    g_state.alpha = std::clamp(alpha, 0.0f, 1.0f);
    sdl::UpdateColor();
}

float GetAlpha() { return g_state.alpha; }

void SetScale(float sx, float sy) {
    // Scales are taken unclamped; a negative one mirrors, and DrawAsPoint then leaves the image to
    // the quad path.
    g_state.scaleX = sx;
    g_state.scaleY = sy;
    sdl::UpdateMatrix();
}

void GetScale(float& sx, float& sy) {
    sx = g_state.scaleX;
    sy = g_state.scaleY;
}

void SetRotation(float degrees) {
    // An unchanged angle skips the cosine and sine.
    if (degrees == g_state.rotation) return;
    g_state.rotation = degrees;
    const double rad = double(degrees) * (3.14159265358979323846 / 180.0);
    sdl::g_cos = float(std::cos(rad));
    sdl::g_sin = float(std::sin(rad));
    sdl::UpdateMatrix();
}

float GetRotation() { return g_state.rotation; }

void SetBlend(BlendMode mode) {
    // Any value outside the four named modes leaves the current blend unchanged.
    switch (mode) {
    case BlendMode::Solid:
    case BlendMode::Alpha:
    case BlendMode::Shade:
    case BlendMode::Light:
        g_state.blend = mode;
        break;
    }
}

BlendMode GetBlend() { return g_state.blend; }

void SetClsColor(int r, int g, int b) {
    g_state.clsR = sdl::ClampByte(r);
    g_state.clsG = sdl::ClampByte(g);
    g_state.clsB = sdl::ClampByte(b);
}

void SetAutoMidHandle(bool on) { g_state.autoMidHandle = on; }

}  // namespace plat

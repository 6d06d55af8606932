// The current draw state with what every draw call derives from it kept ready: the packed vertex
// colour and the scale-and-rotation matrix. Setters update these once, so a sprite costs no
// trigonometry of its own.
#pragma once
#include <cstdint>

#include "platform/draw.h"
#include "platform/sdl/batch.h"

namespace plat::sdl {

struct DrawState {
    int r = 255, g = 255, b = 255;
    float alpha = 1.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;
    BlendMode blend = BlendMode::Alpha;
    int clsR = 0, clsG = 0, clsB = 0;
    bool autoMidHandle = false;

    // Derived: a local offset (lx, ly) lands at (x + lx*m00 + ly*m01, y + lx*m10 + ly*m11).
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    uint32_t rgba = 0xffffffffu;
};

const DrawState& State();

// Transforms local offsets about the origin (x, y) through the current scale and rotation.
inline void Transform(const DrawState& s, float x, float y, float lx, float ly, float& ox, float& oy) {
    ox = x + lx * s.m00 + ly * s.m01;
    oy = y + lx * s.m10 + ly * s.m11;
}

// Area of a quad given by its four corners (virtual units squared).
float QuadArea(const float cx[4], const float cy[4]);

// Appends a quad given its four corners (top-left, top-right, bottom-right, bottom-left) with
// texture coordinates u0..u1, v0..v1, in the current colour and blend mode.
void AppendQuad(GLuint texture, const float cx[4], const float cy[4], float u0, float v0, float u1,
                float v1);

}  // namespace plat::sdl

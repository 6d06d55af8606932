// The sprite batch: every textured or flat triangle of a frame goes into one client vertex array,
// drawn in one call per run of the same texture and blend mode. Draw calls only append vertices;
// GL state changes happen at a flush, so a frame of many sprites costs a handful of GL calls.
#pragma once
#include <GL/gl.h>

#include <cstdint>

#include "platform/draw.h"

namespace plat::sdl {

struct Vertex {
    float x, y;    // virtual units
    float u, v;    // texture coordinates
    uint32_t rgba; // bytes r, g, b, a in memory order
};

inline uint32_t PackColor(int r, int g, int b, int a) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}

namespace batch {

// Sets up the fixed GL state and the client arrays; called once after the context is made.
void InitGL();

// Room for `count` vertices (a multiple of 3, at most kMaxVertices) drawn with this texture and
// blend mode. The returned pointer is valid until the next call into the batch.
inline constexpr int kMaxVertices = 6 * 8192;
Vertex* Append(GLuint texture, BlendMode blend, int count);

// Draws what is pending. Called before anything that reads or replaces the picture or the GL state.
void Flush();

// Forgets the remembered GL bindings (after a texture is deleted or state was changed elsewhere).
void Invalidate();

// A 1 × 1 white texture for flat shapes, so they share the sprite path.
GLuint WhiteTexture();

}  // namespace batch
}  // namespace plat::sdl

// The sprite batch: every textured or flat shape of a frame goes into one client vertex array,
// drawn in one call per run of the same texture, blend mode and kind of primitive. Draw calls only
// append vertices; GL state changes happen at a flush, so a frame of many sprites costs a handful
// of GL calls.
//
// Two kinds of primitive, chosen to give the rasteriser as little work a pixel as possible:
// - quads, four vertices each, drawn as indexed triangles from one static index buffer;
// - point sprites, one vertex each, for images that land square, unturned and pixel-aligned on the
//   display (the sprite shader spreads the frame's texture rectangle across the point, so the
//   picture is the same as the quad's).
#pragma once
#include <GL/gl.h>

#include <cstdint>

#include "platform/draw.h"

namespace plat::sdl {

struct Vertex {
    float x, y;    // virtual units
    float u, v;    // texture coordinates (of the frame's top-left corner for a point sprite)
    float du, dv;  // a point sprite's frame extent in texture coordinates; 0 for quads
    uint32_t rgba; // bytes r, g, b, a in memory order
};

inline uint32_t PackColor(int r, int g, int b, int a) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}

namespace batch {

// Sets up the fixed GL state, the client arrays and the index buffer; called once after the
// context is made.
void InitGL();

// Virtual units of one display pixel, given whenever the projection changes: the drawn area that
// triggers a hand-over to the GL is counted in display pixels.
void SetUnitsPerPixel(float unitsX, float unitsY);

// Room for one quad of this texture and blend mode: four vertices, corners in order top-left,
// top-right, bottom-right, bottom-left (a triangle repeats its last corner). `area` is its drawn
// area in virtual units squared. The pointer is valid until the next call into the batch.
Vertex* AppendQuad(GLuint texture, BlendMode blend, float area);

// Room for one point sprite of `size` display pixels (a whole number from 1 to PointSpriteLimit());
// the vertex is its centre, with its frame's texture rectangle.
Vertex* AppendPoint(GLuint texture, BlendMode blend, float size);

// The largest point sprite to draw, in display pixels: 0 before InitGL or while point sprites
// are switched off (tests switch them off to compare the two paths' pictures).
float PointSpriteLimit();
void AllowPointSprites(bool on);
// Point sprites appended since the program started (for tests and benchmarks).
int64_t PointSpritesDrawn();

// Draws what is pending. Called before anything that reads or replaces the picture or the GL state.
void Flush();

// Draws what is pending and lets the GL start making the picture (glFlush).
void Submit();

// Forgets the remembered GL bindings (after a texture is deleted or state was changed elsewhere).
void Invalidate();

// A 1 × 1 white texture for flat shapes, so they share the sprite path.
GLuint WhiteTexture();

}  // namespace batch
}  // namespace plat::sdl

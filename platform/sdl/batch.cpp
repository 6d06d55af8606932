#include "platform/sdl/batch.h"

#include <cstddef>

namespace plat::sdl::batch {
namespace {

Vertex g_vertices[kMaxVertices];
int g_count = 0;
GLuint g_pendingTexture = 0;
BlendMode g_pendingBlend = BlendMode::Alpha;

// What the GL currently has bound; -1 / invalid until first set.
GLuint g_boundTexture = 0;
bool g_boundValid = false;
int g_appliedBlend = -1;
GLuint g_white = 0;

void ApplyBlend(BlendMode mode) {
    if (int(mode) == g_appliedBlend) return;
    switch (mode) {
    case BlendMode::Solid:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Shade:
        glEnable(GL_BLEND);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    case BlendMode::Light:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    }
    g_appliedBlend = int(mode);
}

}  // namespace

void InitGL() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DITHER);
    // Every shape is one colour, so the rasteriser need not blend colours across a triangle.
    glShadeModel(GL_FLAT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // The vertex array never moves, so the pointers are set once for the life of the context.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &g_vertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &g_vertices[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &g_vertices[0].rgba);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g_white);
    glBindTexture(GL_TEXTURE_2D, g_white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    Invalidate();
}

GLuint WhiteTexture() { return g_white; }

void Invalidate() {
    g_boundValid = false;
    g_appliedBlend = -1;
}

Vertex* Append(GLuint texture, BlendMode blend, int count) {
    if (texture != g_pendingTexture || blend != g_pendingBlend) {
        Flush();
        g_pendingTexture = texture;
        g_pendingBlend = blend;
    } else if (g_count + count > kMaxVertices) {
        Flush();
    }
    Vertex* out = &g_vertices[g_count];
    g_count += count;
    return out;
}

void Flush() {
    if (g_count == 0) return;
    if (!g_boundValid || g_boundTexture != g_pendingTexture) {
        glBindTexture(GL_TEXTURE_2D, g_pendingTexture);
        g_boundTexture = g_pendingTexture;
        g_boundValid = true;
    }
    ApplyBlend(g_pendingBlend);
    glDrawArrays(GL_TRIANGLES, 0, g_count);
    g_count = 0;
}

}  // namespace plat::sdl::batch

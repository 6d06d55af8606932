#include "platform/sdl/batch.h"

#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/sdl/sprite_shader.h"

namespace plat::sdl::batch {
namespace {

enum class Kind { Quads, Points };

// 16-bit indices reach 65536 vertices: 16384 quads a draw.
constexpr int kMaxVertices = 65536;
constexpr int kMaxQuads = kMaxVertices / 4;

// After about three screens' worth of drawn pixels the batch is handed to the GL with a glFlush:
// the rasteriser starts on it while the next part is put together, and the driver's memory for one
// submission stays small.
constexpr float kSubmitPixels = 4.0e6f;

Vertex g_vertices[kMaxVertices];
int g_count = 0;
GLuint g_pendingTexture = 0;
BlendMode g_pendingBlend = BlendMode::Alpha;
Kind g_pendingKind = Kind::Quads;
float g_pendingPointSize = 0;

float g_submitArea = kSubmitPixels;  // in virtual units squared
float g_areaSinceSubmit = 0;

// What the GL currently has bound; -1 / invalid until first set.
GLuint g_boundTexture = 0;
bool g_boundValid = false;
int g_appliedBlend = -1;
float g_appliedPointSize = -1;
GLuint g_white = 0;
float g_maxPointSize = 0;
bool g_pointSprites = true;
int64_t g_pointsDrawn = 0;

// Quad q is triangles (4q, 4q+1, 4q+2) and (4q, 4q+2, 4q+3). Kept in a buffer object when the GL
// has them, so the indices are never copied again; in client memory otherwise.
GLushort g_indices[kMaxQuads * 6];
GLuint g_indexBuffer = 0;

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

void MakeIndexBuffer() {
    for (int q = 0; q < kMaxQuads; ++q) {
        const GLushort b = GLushort(q * 4);
        GLushort* i = &g_indices[q * 6];
        i[0] = b;
        i[1] = GLushort(b + 1);
        i[2] = GLushort(b + 2);
        i[3] = b;
        i[4] = GLushort(b + 2);
        i[5] = GLushort(b + 3);
    }
    auto genBuffers = reinterpret_cast<PFNGLGENBUFFERSPROC>(SDL_GL_GetProcAddress("glGenBuffers"));
    auto bindBuffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(SDL_GL_GetProcAddress("glBindBuffer"));
    auto bufferData = reinterpret_cast<PFNGLBUFFERDATAPROC>(SDL_GL_GetProcAddress("glBufferData"));
    if (!genBuffers || !bindBuffer || !bufferData) return;
    genBuffers(1, &g_indexBuffer);
    if (g_indexBuffer == 0) return;
    // Bound for good: nothing else in this context uses an element buffer.
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_indexBuffer);
    bufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(g_indices), g_indices, GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR) {
        bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        g_indexBuffer = 0;
    }
}

// Starts a new run when the key changes or the array is full, and hands the pending drawing to
// the GL once enough area has been drawn since the last hand-over.
Vertex* Reserve(GLuint texture, BlendMode blend, Kind kind, float pointSize, int count, float area) {
    if (g_areaSinceSubmit >= g_submitArea) Submit();
    if (texture != g_pendingTexture || blend != g_pendingBlend || kind != g_pendingKind ||
        pointSize != g_pendingPointSize) {
        Flush();
        g_pendingTexture = texture;
        g_pendingBlend = blend;
        g_pendingKind = kind;
        g_pendingPointSize = pointSize;
    } else if (g_count + count > kMaxVertices) {
        Flush();
    }
    g_areaSinceSubmit += area;
    Vertex* out = &g_vertices[g_count];
    g_count += count;
    return out;
}

}  // namespace

void InitGL() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DITHER);
    // Every shape has one colour at all its vertices. Smooth shading would let llvmpipe draw an
    // unturned quad as one rectangle, but it then takes the second triangle's texture coordinates
    // from the first one's plane, and where a pixel centre lies on a texel edge (scales like 0.75
    // or 1.6) a few pixels pick the neighbouring texel: the picture would change.
    glShadeModel(GL_FLAT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // Point sprites stay on for good: switching them per batch would make the GL re-validate its
    // whole state each time. The sprite shader reads the point coordinate only where a vertex
    // gives an extent, so quads draw as before.
    if (UseSpriteShader()) {
        glEnable(GL_POINT_SPRITE);
        glDisable(GL_POINT_SMOOTH);
        GLfloat aliased[2] = {0, 0};
        glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, aliased);
        g_maxPointSize = std::max(0.0f, aliased[1]);
    }

    // The vertex array never moves, so the pointers are set once for the life of the context.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &g_vertices[0].x);
    // The shader takes the texture rectangle as one four-part coordinate; the fixed pipeline would
    // divide by a fourth part, so it gets two.
    glTexCoordPointer(g_maxPointSize > 0 ? 4 : 2, GL_FLOAT, sizeof(Vertex), &g_vertices[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &g_vertices[0].rgba);
    MakeIndexBuffer();

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g_white);
    glBindTexture(GL_TEXTURE_2D, g_white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    Invalidate();
}

void SetUnitsPerPixel(float unitsX, float unitsY) { g_submitArea = kSubmitPixels * unitsX * unitsY; }

GLuint WhiteTexture() { return g_white; }

float PointSpriteLimit() { return g_pointSprites ? g_maxPointSize : 0.0f; }

void AllowPointSprites(bool on) { g_pointSprites = on; }

int64_t PointSpritesDrawn() { return g_pointsDrawn; }

void Invalidate() {
    g_boundValid = false;
    g_appliedBlend = -1;
    g_appliedPointSize = -1;
}

Vertex* AppendQuad(GLuint texture, BlendMode blend, float area) {
    return Reserve(texture, blend, Kind::Quads, 0, 4, area);
}

Vertex* AppendPoint(GLuint texture, BlendMode blend, float size) {
    // The area in virtual units squared, as the quads count it.
    const float area = size * size * (g_submitArea / kSubmitPixels);
    ++g_pointsDrawn;
    return Reserve(texture, blend, Kind::Points, size, 1, area);
}

void Flush() {
    if (g_count == 0) return;
    if (!g_boundValid || g_boundTexture != g_pendingTexture) {
        glBindTexture(GL_TEXTURE_2D, g_pendingTexture);
        g_boundTexture = g_pendingTexture;
        g_boundValid = true;
    }
    ApplyBlend(g_pendingBlend);
    if (g_pendingKind == Kind::Points) {
        if (g_pendingPointSize != g_appliedPointSize) {
            glPointSize(g_pendingPointSize);
            g_appliedPointSize = g_pendingPointSize;
        }
        glDrawArrays(GL_POINTS, 0, g_count);
    } else {
        const void* indices = g_indexBuffer != 0 ? nullptr : static_cast<const void*>(g_indices);
        glDrawElements(GL_TRIANGLES, g_count / 4 * 6, GL_UNSIGNED_SHORT, indices);
    }
    g_count = 0;
}

void Submit() {
    Flush();
    glFlush();
    g_areaSinceSubmit = 0;
}

}  // namespace plat::sdl::batch

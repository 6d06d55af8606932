// Flat shapes: they use the white texture, so they join the sprite batch like any image.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/draw.h"
#include "platform/sdl/batch.h"
#include "platform/sdl/draw_state.h"
#include "platform/sdl/gl_context.h"

namespace plat {

void DrawRect(float x, float y, float w, float h) {
    if (!sdl::HasContext()) return;
    const sdl::DrawState& s = sdl::State();
    float cx[4], cy[4];
    sdl::Transform(s, x, y, 0, 0, cx[0], cy[0]);
    sdl::Transform(s, x, y, w, 0, cx[1], cy[1]);
    sdl::Transform(s, x, y, w, h, cx[2], cy[2]);
    sdl::Transform(s, x, y, 0, h, cx[3], cy[3]);
    sdl::AppendQuad(sdl::batch::WhiteTexture(), cx, cy, 0, 0, 1, 1);
}

void DrawLine(float x1, float y1, float x2, float y2) {
    if (!sdl::HasContext()) return;
    const sdl::DrawState& s = sdl::State();
    // The far end is placed through the scale and rotation about the first point.
    float ex, ey;
    sdl::Transform(s, x1, y1, x2 - x1, y2 - y1, ex, ey);
    // A quad one display pixel wide along the line, reaching half a pixel past each end, so it
    // shows at any virtual resolution and covers its end points (a zero-length line is one pixel).
    const float ux = sdl::UnitsPerPixelX(), uy = sdl::UnitsPerPixelY();
    const float dx = (ex - x1) / ux, dy = (ey - y1) / uy;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float dirX = len < 1e-6f ? 1.0f : dx / len, dirY = len < 1e-6f ? 0.0f : dy / len;
    const float ax = dirX * 0.5f * ux, ay = dirY * 0.5f * uy;
    const float nx = -dirY * 0.5f * ux, ny = dirX * 0.5f * uy;
    float cx[4] = {x1 - ax + nx, ex + ax + nx, ex + ax - nx, x1 - ax - nx};
    float cy[4] = {y1 - ay + ny, ey + ay + ny, ey + ay - ny, y1 - ay - ny};
    sdl::AppendQuad(sdl::batch::WhiteTexture(), cx, cy, 0, 0, 1, 1);
}

void DrawOval(float x, float y, float w, float h) {
    if (!sdl::HasContext()) return;
    const sdl::DrawState& s = sdl::State();
    const float rx = w * 0.5f, ry = h * 0.5f;
    // Enough segments that the edge looks round at the oval's size on screen.
    float pixels = (std::fabs(rx * s.scaleX) / sdl::UnitsPerPixelX()) +
                   (std::fabs(ry * s.scaleY) / sdl::UnitsPerPixelY());
    int segments = std::clamp(int(pixels), 12, 128);
    float cx, cy;
    sdl::Transform(s, x, y, rx, ry, cx, cy);
    const GLuint white = sdl::batch::WhiteTexture();
    const double step = 2.0 * 3.14159265358979323846 / segments;
    float px, py;
    sdl::Transform(s, x, y, rx + rx, ry, px, py);
    for (int i = 1; i <= segments; ++i) {
        float qx, qy;
        sdl::Transform(s, x, y, rx + rx * float(std::cos(step * i)), ry + ry * float(std::sin(step * i)),
                       qx, qy);
        // A triangle of the fan: a quad whose last corner repeats its third.
        const float tx[4] = {cx, px, qx, qx}, ty[4] = {cy, py, qy, qy};
        sdl::AppendQuad(white, tx, ty, 0, 0, 0, 0);
        px = qx;
        py = qy;
    }
}

void Cls() {
    if (!sdl::HasContext()) return;
    sdl::batch::Flush();
    const sdl::DrawState& s = sdl::State();
    glClearColor(s.clsR / 255.0f, s.clsG / 255.0f, s.clsB / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace plat

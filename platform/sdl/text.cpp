// Image fonts: a font's glyph atlas lives in one texture, and a text is a run of glyph quads in
// the sprite batch, placed through the current scale and rotation about the text's corner. The
// atlas is made at the display's pixels per unit, so an unscaled glyph covers as many screen pixels
// as its bitmap has.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/common/font_atlas.h"
#include "platform/sdl/draw_state.h"
#include "platform/sdl/frame_probe.h"
#include "platform/sdl/gl_context.h"
#include "platform/sdl/images.h"
#include "platform/display.h"
#include "platform/text.h"

namespace plat {
namespace {

struct Font {
    std::unique_ptr<common::FontAtlas> atlas;
    std::unique_ptr<sdl::Texture> texture;
    float invW = 0, invH = 0;
};

std::unordered_map<Handle, std::unique_ptr<Font>>& Fonts() {
    static auto* fonts = new std::unordered_map<Handle, std::unique_ptr<Font>>();
    return *fonts;
}

Handle g_current = 0;

const Font* CurrentFont() {
    if (g_current <= 0) return nullptr;
    auto it = Fonts().find(g_current);
    return it == Fonts().end() ? nullptr : it->second.get();
}

// Screen pixels to a unit now: before a display opens, one.
float PixelsPerUnit() { return sdl::PixelWidth() > 0 ? float(sdl::PixelWidth()) / float(VirtualWidth()) : 1.0f; }

// Moves a glyph's corners so that its top-left one lies on a whole screen pixel: a bitmap made at
// the screen's size then meets the pixels one to one instead of being smeared across two.
void SnapToPixels(float cx[4], float cy[4]) {
    const float ux = sdl::UnitsPerPixelX(), uy = sdl::UnitsPerPixelY();
    const float dx = std::round(cx[0] / ux) * ux - cx[0];
    const float dy = std::round(cy[0] / uy) * uy - cy[0];
    for (int i = 0; i < 4; ++i) {
        cx[i] += dx;
        cy[i] += dy;
    }
}

}  // namespace

Handle LoadImageFont(const std::string& path, int pixelSize, bool smoothed, float glyphScale) {
    auto atlas = common::FontAtlas::Load(path, pixelSize, smoothed, glyphScale, PixelsPerUnit());
    if (!atlas || atlas->Atlas().Empty()) return 0;
    const Pixmap& px = atlas->Atlas();
    auto texture = sdl::MakeTexture(px.Width(), px.Height(), px.Bytes().data(), smoothed);
    if (!texture) return 0;
    auto font = std::make_unique<Font>();
    font->invW = 1.0f / float(px.Width());
    font->invH = 1.0f / float(px.Height());
    // The texture holds the pixels now; a CPU copy would only double every font's memory.
    atlas->DropPixels();
    font->atlas = std::move(atlas);
    font->texture = std::move(texture);
    Handle h = sdl::NextHandle();
    Fonts()[h] = std::move(font);
    return h;
}

void FreeImageFont(Handle font) {
    if (font <= 0) return;
    Fonts().erase(font);
    if (g_current == font) g_current = 0;
}

void SetImageFont(Handle font) { g_current = font; }

Handle GetImageFont() { return g_current; }

void DrawText(const std::string& text, float x, float y) {
    const Font* font = CurrentFont();
    if (!font) return;
    const sdl::DrawState& s = sdl::State();
    const common::FontAtlas& atlas = *font->atlas;
    const GLuint tex = font->texture->Id();
    float pen = 0;
    const float unitsPerTexel = 1.0f / atlas.PixelsPerUnit();
    // Only unscaled, unrotated glyphs meet the pixel grid one to one; others stay where they fall.
    const bool snap = s.m00 == 1 && s.m11 == 1 && s.m01 == 0 && s.m10 == 0;
    const bool probing = sdl::FrameProbeOn();
    sdl::TextInk ink{text, g_current, 1e30f, 1e30f, -1e30f, -1e30f};
    for (unsigned char c : text) {
        const common::GlyphMetrics& g = atlas.Glyph(c);
        if (g.width > 0 && g.height > 0) {
            const float lx0 = pen + float(g.bearingX) * unitsPerTexel;
            const float ly0 = float(atlas.Ascender()) - float(g.bearingY) * unitsPerTexel;
            const float lx1 = lx0 + float(g.width) * unitsPerTexel;
            const float ly1 = ly0 + float(g.height) * unitsPerTexel;
            float cx[4], cy[4];
            sdl::Transform(s, x, y, lx0, ly0, cx[0], cy[0]);
            sdl::Transform(s, x, y, lx1, ly0, cx[1], cy[1]);
            sdl::Transform(s, x, y, lx1, ly1, cx[2], cy[2]);
            sdl::Transform(s, x, y, lx0, ly1, cx[3], cy[3]);
            if (snap) SnapToPixels(cx, cy);
            sdl::AppendQuad(tex, cx, cy, float(g.atlasX) * font->invW, float(g.atlasY) * font->invH,
                            float(g.atlasX + g.width) * font->invW,
                            float(g.atlasY + g.height) * font->invH);
            if (probing) {
                for (int i = 0; i < 4; ++i) {
                    ink.x0 = std::min(ink.x0, cx[i]);
                    ink.y0 = std::min(ink.y0, cy[i]);
                    ink.x1 = std::max(ink.x1, cx[i]);
                    ink.y1 = std::max(ink.y1, cy[i]);
                }
            }
        }
        pen += float(g.advance);
    }
    if (probing && ink.x1 >= ink.x0) sdl::NoteTextInk(std::move(ink));
}

int TextWidth(const std::string& text) {
    const Font* font = CurrentFont();
    return font ? font->atlas->TextWidth(text) : 0;
}

int TextHeight(const std::string&) {
    const Font* font = CurrentFont();
    return font ? font->atlas->TextHeight() : 0;
}

}  // namespace plat

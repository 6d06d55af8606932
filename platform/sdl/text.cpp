// Image fonts: a font's glyph atlas lives in one texture, and a text is a run of glyph quads in
// the sprite batch, placed through the current scale and rotation about the text's corner.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/common/font_atlas.h"
#include "platform/sdl/frame_probe.h"
#include "platform/sdl/draw_state.h"
#include "platform/sdl/images.h"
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

}  // namespace

Handle LoadImageFont(const std::string& path, int pixelSize, bool smoothed, float glyphScale) {
    auto atlas = common::FontAtlas::Load(path, pixelSize, smoothed, glyphScale);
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
    const bool probing = sdl::FrameProbeOn();
    sdl::TextInk ink{text, g_current, 1e30f, 1e30f, -1e30f, -1e30f};
    for (unsigned char c : text) {
        const common::GlyphMetrics& g = atlas.Glyph(c);
        if (g.width > 0 && g.height > 0) {
            const float lx0 = pen + float(g.bearingX);
            const float ly0 = float(atlas.Ascender() - g.bearingY);
            const float lx1 = lx0 + float(g.width), ly1 = ly0 + float(g.height);
            float cx[4], cy[4];
            sdl::Transform(s, x, y, lx0, ly0, cx[0], cy[0]);
            sdl::Transform(s, x, y, lx1, ly0, cx[1], cy[1]);
            sdl::Transform(s, x, y, lx1, ly1, cx[2], cy[2]);
            sdl::Transform(s, x, y, lx0, ly1, cx[3], cy[3]);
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

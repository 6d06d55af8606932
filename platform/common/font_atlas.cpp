/*
 * Builds a bitmap font for codes 32–255 with FreeType: each glyph's advance comes from the face at
 * the size in units, its bitmap from the size in pixels (one pass when the two sizes match), and
 * the bitmaps are shelf-packed into one RGBA pixmap that is white with coverage as alpha. Load
 * answers null for out-of-range arguments or a FreeType failure in set-up or sizing; a glyph that
 * fails to load is skipped and takes no atlas space. TextWidth sums the stored advances byte by
 * byte.
 */
#include "platform/common/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat::common {
namespace {

constexpr int kFirstGlyph = 32;
constexpr int kPadding = 1;  // keeps filtered sampling from bleeding between glyphs

// In Load the face is declared after the library, so it is destroyed first, before the library it
// came from.
struct Library {
    FT_Library lib = nullptr;
    Library() {
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    }
    ~Library() {
        if (lib) FT_Done_FreeType(lib);
    }
};

struct Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

// One glyph's coverage, 0–255 per pixel, before it is placed in the atlas.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

Coverage CopyCoverage(const FT_Bitmap& bmp) {
    Coverage c;
    c.width = static_cast<int>(bmp.width);
    c.height = static_cast<int>(bmp.rows);
    c.alpha.assign(static_cast<size_t>(c.width) * c.height, 0);
    for (int y = 0; y < c.height; ++y) {
        const unsigned char* row = bmp.buffer + static_cast<ptrdiff_t>(y) * bmp.pitch;
        for (int x = 0; x < c.width; ++x) {
            uint8_t a = 0;
            // Mono rows pack eight pixels a byte, highest bit first; gray values are scaled by
            // num_grays − 1, so with 256 levels they pass unchanged. Other pixel modes stay 0.
            if (bmp.pixel_mode == FT_PIXEL_MODE_MONO) {
                a = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else if (bmp.pixel_mode == FT_PIXEL_MODE_GRAY) {
                const int levels = bmp.num_grays > 1 ? bmp.num_grays - 1 : 255;
                a = static_cast<uint8_t>(row[x] * 255 / levels);
            }
            c.alpha[static_cast<size_t>(y) * c.width + x] = a;
        }
    }
    return c;
}

// 26.6 values hold 64 parts a pixel; rounded up, 641 gives 11.
int CeilPixels(FT_Pos v) { return static_cast<int>(std::ceil(static_cast<double>(v) / 64.0)); }

// 72 dots an inch make one point one pixel; the em may be a fraction of a pixel.
FT_F26Dot6 Em64(double em) { return std::max<FT_F26Dot6>(static_cast<FT_F26Dot6>(std::lround(em * 64.0)), 64); }

// At 72 dots an inch, em64 / 64 is the em in pixels: pixelSize 16 with glyphScale 1 gives 1024, a
// 16-pixel em.
bool SetEm(FT_Face face, FT_F26Dot6 em64) { return FT_Set_Char_Size(face, 0, em64, 72, 72) == 0; }

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, int pixelSize, bool smoothed,
                                           float glyphScale, float pixelsPerUnit) {
    if (pixelSize <= 0 || pixelSize > 1000) return nullptr;
    if (!(glyphScale > 0.05f && glyphScale <= 4.0f)) return nullptr;
    if (!(pixelsPerUnit >= 0.1f && pixelsPerUnit <= 8.0f)) return nullptr;
    Library library;
    if (!library.lib) return nullptr;
    Face face;
    if (FT_New_Face(library.lib, path.c_str(), 0, &face.face) != 0) return nullptr;
    FT_Select_Charmap(face.face, FT_ENCODING_UNICODE);  // Latin-1 codes are Unicode code points
    const double emUnits = static_cast<double>(pixelSize) * glyphScale;
    const FT_F26Dot6 unitEm = Em64(emUnits);
    // Example: pixelSize 16, glyphScale 1.5 and pixelsPerUnit 2 give 24 units, unitEm 1536 and
    // pixelEm 3072, so two passes.
    const FT_F26Dot6 pixelEm = Em64(emUnits * pixelsPerUnit);
    if (!SetEm(face.face, unitEm)) return nullptr;

    std::unique_ptr<FontAtlas> font(new FontAtlas());
    font->pixelSize_ = pixelSize;
    font->pixelsPerUnit_ = pixelsPerUnit;
    font->smoothed_ = smoothed;
    const FT_Size_Metrics& m = face.face->size->metrics;
    font->ascender_ = CeilPixels(m.ascender);
    font->lineHeight_ = CeilPixels(m.ascender - m.descender);

    const FT_Int32 loadFlags =
        FT_LOAD_RENDER | (smoothed ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME));
    // The measures come from the font at its size in units; the bitmaps from the same pass when a
    // unit is shown as one pixel, else from a second pass at the size in pixels.
    const bool onePass = pixelEm == unitEm;
    std::vector<Coverage> coverage(256);
    std::vector<bool> loaded(256, false);
    auto takeBitmap = [&](int code) {
        const FT_GlyphSlot slot = face.face->glyph;
        GlyphMetrics& g = font->glyphs_[code];
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        coverage[code] = CopyCoverage(slot->bitmap);
    };
    for (int code = kFirstGlyph; code < 256; ++code) {
        // With two passes the first one only measures, so rendering is left out.
        const FT_Int32 flags = onePass ? loadFlags : loadFlags & ~FT_LOAD_RENDER;
        if (FT_Load_Char(face.face, static_cast<FT_ULong>(code), flags) != 0) continue;
        loaded[code] = true;
        // Advance rounded to the nearest pixel: 600 is 9.375 pixels, and (600 + 32) >> 6 = 9.
        font->glyphs_[code].advance = static_cast<int>((face.face->glyph->advance.x + 32) >> 6);
        if (onePass) takeBitmap(code);
    }
    if (!onePass) {
        // Second pass at the pixel size; a glyph that fails here keeps its advance but gets no
        // bitmap, so its size comes out 0 below.
        if (!SetEm(face.face, pixelEm)) return nullptr;
        for (int code = kFirstGlyph; code < 256; ++code)
            if (loaded[code] && FT_Load_Char(face.face, static_cast<FT_ULong>(code), loadFlags) == 0)
                takeBitmap(code);
    }
    int maxWidth = 0;
    long long area = 0;
    for (int code = kFirstGlyph; code < 256; ++code) {
        if (!loaded[code]) continue;
        GlyphMetrics& g = font->glyphs_[code];
        g.width = coverage[code].width;
        g.height = coverage[code].height;
        maxWidth = std::max(maxWidth, g.width);
        // Padding counts in the area that sizes the atlas.
        area += static_cast<long long>(g.width + kPadding) * (g.height + kPadding);
    }

    // Shelf packing into a power-of-two wide atlas about as wide as it is tall.
    int atlasWidth = 64;
    while (static_cast<long long>(atlasWidth) * atlasWidth < area * 2 && atlasWidth < 8192) atlasWidth *= 2;
    while (atlasWidth < maxWidth + 2 * kPadding) atlasWidth *= 2;
    // The width starts at 64 and doubles until its square is at least twice the area (up to 8192),
    // then until the widest glyph fits: area 5000 gives 128, as 128² = 16384 ≥ 10000.
    int penX = kPadding, penY = kPadding, shelf = 0;
    for (int code = kFirstGlyph; code < 256; ++code) {
        GlyphMetrics& g = font->glyphs_[code];
        // Glyphs with no pixels, such as the space, take no place.
        if (g.width == 0 || g.height == 0) continue;
        // A glyph that would cross the right edge starts a new shelf below the tallest glyph of
        // the last one.
        if (penX + g.width + kPadding > atlasWidth) {
            penX = kPadding;
            penY += shelf + kPadding;
            shelf = 0;
        }
        g.atlasX = penX;
        g.atlasY = penY;
        penX += g.width + kPadding;
        shelf = std::max(shelf, g.height);
    }
    const int atlasHeight = std::max(1, penY + shelf + kPadding);

    font->atlas_ = Pixmap(atlasWidth, atlasHeight);
    std::vector<uint8_t>& px = font->atlas_.Bytes();
    // The colour is white everywhere, so only the alpha carries the glyphs.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    // Coverage goes into byte 3 of each 4-byte pixel at the glyph's packed place.
    for (int code = kFirstGlyph; code < 256; ++code) {
        const GlyphMetrics& g = font->glyphs_[code];
        const Coverage& c = coverage[code];
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                px[((static_cast<size_t>(g.atlasY) + y) * atlasWidth + g.atlasX + x) * 4 + 3] =
                    c.alpha[static_cast<size_t>(y) * c.width + x];
    }
    return font;
}

int FontAtlas::TextWidth(const std::string& text) const {
    long long width = 0;
    // Bytes are read unsigned, so codes 128–255 index their Latin-1 glyphs; the sum is capped at
    // 2^30.
    for (unsigned char c : text) width += glyphs_[c].advance;
    return static_cast<int>(std::min<long long>(width, 1 << 30));
}

}  // namespace plat::common

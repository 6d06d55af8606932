// TrueType fonts rasterised once, at one pixel size, into an RGBA atlas: white pixels whose alpha is
// the glyph's coverage. Texts are Latin-1, one byte a character; codes 32–255 have glyphs, codes
// below 32 measure and draw as nothing.
//
// A font is measured in units and its glyph pictures are made in pixels. The two are the same
// unless the screen shows a unit as more or less than one pixel: then the pictures are made at the
// size they are shown, so that thin strokes stay sharp instead of being scaled by the GPU, while
// every measure (advances, line height, baseline) stays the one of the font at its size in units.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/pixmap.h"

namespace plat::common {

struct GlyphMetrics {
    int advance = 0;   // pen advance in units
    // The bitmap, in atlas pixels (PixelsPerUnit() of them to a unit):
    int bearingX = 0;  // from the pen position to the bitmap's left edge
    int bearingY = 0;  // from the baseline up to the bitmap's top edge
    int width = 0;     // bitmap size; 0 × 0 for blanks
    int height = 0;
    int atlasX = 0;  // bitmap's top-left corner in the atlas
    int atlasY = 0;
};

class FontAtlas {
public:
    // Null when the file cannot be read as a font or the size is not positive. The em is
    // pixelSize × glyphScale units (glyphScale 1: FreeType's own pixel size); the glyph bitmaps
    // are rasterised at pixelsPerUnit pixels to the unit.
    static std::unique_ptr<FontAtlas> Load(const std::string& path, int pixelSize, bool smoothed,
                                           float glyphScale = 1.0f, float pixelsPerUnit = 1.0f);

    int PixelSize() const { return pixelSize_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    bool Smoothed() const { return smoothed_; }
    const Pixmap& Atlas() const { return atlas_; }
    // Gives back the atlas pixels once a texture holds them; the metrics stay for measuring.
    void DropPixels() { atlas_ = Pixmap(); }
    const GlyphMetrics& Glyph(unsigned char code) const { return glyphs_[code]; }

    // Baseline distance from the top of a line, and the line height (ascender − descender),
    // both rounded up to whole units.
    int Ascender() const { return ascender_; }
    int LineHeight() const { return lineHeight_; }

    // Sum of the advances of the text's bytes.
    int TextWidth(const std::string& text) const;
    // Every text is one line high.
    int TextHeight() const { return lineHeight_; }

private:
    FontAtlas() = default;

    int pixelSize_ = 0;
    float pixelsPerUnit_ = 1.0f;
    bool smoothed_ = true;
    int ascender_ = 0;
    int lineHeight_ = 0;
    std::array<GlyphMetrics, 256> glyphs_{};
    Pixmap atlas_;
};

}  // namespace plat::common

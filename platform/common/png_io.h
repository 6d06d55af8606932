// PNG decoding with the facts the image loaders need beyond the pixels.
#pragma once
#include <string>

#include "platform/pixmap.h"

namespace plat::common {

struct DecodedPNG {
    Pixmap pixels;          // RGBA8, empty when the file could not be read
    bool hasAlpha = false;  // the file carries alpha of its own (alpha channel or tRNS)
};

DecodedPNG DecodePNG(const std::string& path);

// Writes the pixmap as an 8-bit PNG at compression level 0–9, with an alpha channel or (withAlpha
// false) as plain RGB. A failed write leaves no file behind. SavePixmapPNG writes with alpha.
bool SavePNG(const Pixmap& pixmap, const std::string& path, int compressionLevel, bool withAlpha);

// Writes the pixmap as an indexed-colour PNG (a palette with an alpha per entry, at the smallest bit
// depth that holds it), the pixel values unchanged. False, and no file written, when the map is
// empty or holds more than 256 distinct colours.
bool SaveIndexedPNG(const Pixmap& pixmap, const std::string& path, int compressionLevel);

}  // namespace plat::common

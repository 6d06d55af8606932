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

}  // namespace plat::common

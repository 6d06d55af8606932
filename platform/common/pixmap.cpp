// In-memory RGBA pixel maps.
#include "platform/pixmap.h"

namespace plat {

// A non-positive size leaves an empty map with no bytes.
Pixmap::Pixmap(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    rgba_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

void Pixmap::WritePixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Bytes are stored R, G, B, A; the top byte of argb is alpha, so 0x80FF0000 stores 255, 0, 0,
    // 128.
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = static_cast<uint8_t>(argb >> 16);
    p[1] = static_cast<uint8_t>(argb >> 8);
    p[2] = static_cast<uint8_t>(argb);
    p[3] = static_cast<uint8_t>(argb >> 24);
}

uint32_t Pixmap::ReadPixel(int x, int y) const {
    // Outside the map this reads 0, just as WritePixel ignores such writes.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

}  // namespace plat

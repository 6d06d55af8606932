// Pixel maps: RGBA images in memory, rows top to bottom.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class Pixmap {
public:
    Pixmap() = default;
    Pixmap(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Colour as 0xAARRGGBB. Outside the map writes are ignored and reads give 0.
    void WritePixel(int x, int y, uint32_t argb);
    uint32_t ReadPixel(int x, int y) const;

    // Raw RGBA bytes, 4 per pixel.
    std::vector<uint8_t>& Bytes() { return rgba_; }
    const std::vector<uint8_t>& Bytes() const { return rgba_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

// PNG through libpng. Load answers an empty map on failure; Save answers success.
Pixmap LoadPixmapPNG(const std::string& path);
bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path, int compressionLevel);
// The same pixels as an indexed-colour PNG when the map holds at most 256 colours (much less to
// compress), else as SavePixmapPNG. The file always carries alpha of its own.
bool SavePixmapIndexedPNG(const Pixmap& pixmap, const std::string& path, int compressionLevel);

// Grabs the picture drawn so far in this frame at the display's pixel size, right way up.
Pixmap GrabPixmap(int x, int y, int width, int height);

}  // namespace plat

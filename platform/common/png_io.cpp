// PNG reading and writing through libpng 1.6.
#include "platform/common/png_io.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <utility>
#include <vector>

namespace plat {
namespace common {

DecodedPNG DecodePNG(const std::string& path) {
    DecodedPNG out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    // Guard against absurd headers before allocating.
    const unsigned long long area = static_cast<unsigned long long>(image.width) * image.height;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384 ||
        area > (1ull << 26)) {
        png_image_free(&image);
        return out;
    }
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    Pixmap pixels(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, pixels.Bytes().data(), 0, nullptr)) {
        png_image_free(&image);
        out.hasAlpha = false;
        return out;
    }
    out.pixels = std::move(pixels);
    return out;
}

}  // namespace common

Pixmap LoadPixmapPNG(const std::string& path) { return common::DecodePNG(path).pixels; }

namespace {

// What a PNG writer needs beyond the rows: the colour type and depth, and for indexed colour the
// palette with one alpha per entry.
struct PngLayout {
    int colourType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool dropFourthByte = false;  // RGB written from RGBA rows
    bool runLengthOnly = false;   // zlib's run-length strategy instead of its match search
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
};

// Kept out of WriteFile so that no object with a destructor lives across setjmp.
bool WritePNG(std::FILE* file, int width, int height, png_bytep* rows, int level, const PngLayout& layout) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, level);
    if (layout.runLengthOnly) png_set_compression_strategy(png, Z_RLE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), layout.bitDepth,
                 layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty()) {
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
        // Written even when every entry is opaque, so that the file always carries alpha of its own
        // and loads under the same masking rule as the RGBA form.
        png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), nullptr);
    }
    png_write_info(png, info);
    if (layout.dropFourthByte) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes `height` rows of `rowBytes` each from `data`. A failed write leaves no file behind: a
// half-written picture would load as garbage later.
bool WriteFile(const std::string& path, int width, int height, const uint8_t* data, size_t rowBytes, int level,
               const PngLayout& layout) {
    if (level < 0) level = 0;
    if (level > 9) level = 9;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(data + static_cast<size_t>(y) * rowBytes);
    bool ok = WritePNG(file, width, height, rows.data(), level, layout);
    if (std::fflush(file) != 0) ok = false;
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::remove(path.c_str());
    return ok;
}

// The map's distinct colours in first-seen order and each pixel's entry among them; false when
// there are more than 256.
bool IndexColours(const Pixmap& pixmap, std::vector<uint32_t>& palette, std::vector<uint8_t>& entries) {
    const std::vector<uint8_t>& rgba = pixmap.Bytes();
    const size_t count = rgba.size() / 4;
    palette.clear();
    entries.resize(count);
    uint32_t last = 0;
    uint8_t lastEntry = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t c;
        std::memcpy(&c, &rgba[i * 4], 4);
        // Pictures of few colours come in runs, so the previous pixel's entry is the usual answer.
        if (palette.empty() || c != last) {
            size_t k = 0;
            while (k < palette.size() && palette[k] != c) ++k;
            if (k == palette.size()) {
                if (palette.size() == 256) return false;
                palette.push_back(c);
            }
            last = c;
            lastEntry = static_cast<uint8_t>(k);
        }
        entries[i] = lastEntry;
    }
    return true;
}

}  // namespace

namespace common {

bool SavePNG(const Pixmap& pixmap, const std::string& path, int compressionLevel, bool withAlpha) {
    if (pixmap.Empty()) return false;
    PngLayout layout;
    layout.colourType = withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    layout.dropFourthByte = !withAlpha;
    return WriteFile(path, pixmap.Width(), pixmap.Height(), pixmap.Bytes().data(),
                     static_cast<size_t>(pixmap.Width()) * 4, compressionLevel, layout);
}

bool SaveIndexedPNG(const Pixmap& pixmap, const std::string& path, int compressionLevel) {
    if (pixmap.Empty()) return false;
    std::vector<uint32_t> colours;
    std::vector<uint8_t> entries;
    if (!IndexColours(pixmap, colours, entries)) return false;
    PngLayout layout;
    layout.colourType = PNG_COLOR_TYPE_PALETTE;
    // Pictures of few colours are flat areas of one entry: matching runs finds most of what there
    // is to find, at a tenth of the time of the full search of the high levels.
    layout.runLengthOnly = true;
    // The smallest depth that holds every entry: fewer bytes for the compressor to work through.
    layout.bitDepth = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
    for (uint32_t c : colours) {
        uint8_t b[4];
        std::memcpy(b, &c, 4);
        layout.palette.push_back(png_color{b[0], b[1], b[2]});
        layout.paletteAlpha.push_back(b[3]);
    }
    const int width = pixmap.Width();
    const int perByte = 8 / layout.bitDepth;
    const size_t rowBytes = (static_cast<size_t>(width) + perByte - 1) / perByte;
    std::vector<uint8_t> packed(rowBytes * static_cast<size_t>(pixmap.Height()), 0);
    for (int y = 0; y < pixmap.Height(); ++y) {
        const uint8_t* in = &entries[static_cast<size_t>(y) * width];
        uint8_t* out = &packed[static_cast<size_t>(y) * rowBytes];
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel in the highest bits, as PNG packs them.
            const int shift = 8 - layout.bitDepth * (x % perByte + 1);
            out[x / perByte] |= static_cast<uint8_t>(in[x] << shift);
        }
    }
    return WriteFile(path, width, pixmap.Height(), packed.data(), rowBytes, compressionLevel, layout);
}

}  // namespace common

bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path, int compressionLevel) {
    return common::SavePNG(pixmap, path, compressionLevel, true);
}

bool SavePixmapIndexedPNG(const Pixmap& pixmap, const std::string& path, int compressionLevel) {
    return common::SaveIndexedPNG(pixmap, path, compressionLevel) ||
           common::SavePNG(pixmap, path, compressionLevel, true);
}

}  // namespace plat

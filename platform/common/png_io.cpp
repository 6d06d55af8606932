// PNG reading and writing through libpng 1.6.
#include "platform/common/png_io.h"

#include <png.h>

#include <csetjmp>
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

// Kept out of SavePixmapPNG so that no object with a destructor lives across setjmp.
bool WritePNG(std::FILE* file, const Pixmap& pixmap, png_bytep* rows, int level, bool withAlpha) {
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
    const int colourType = withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, pixmap.Width(), pixmap.Height(), 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the fourth byte of each pixel
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

namespace common {

bool SavePNG(const Pixmap& pixmap, const std::string& path, int compressionLevel, bool withAlpha) {
    if (pixmap.Empty()) return false;
    if (compressionLevel < 0) compressionLevel = 0;
    if (compressionLevel > 9) compressionLevel = 9;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<png_bytep> rows(static_cast<size_t>(pixmap.Height()));
    const uint8_t* base = pixmap.Bytes().data();
    for (int y = 0; y < pixmap.Height(); ++y)
        rows[y] = const_cast<png_bytep>(base + static_cast<size_t>(y) * pixmap.Width() * 4);
    bool ok = WritePNG(file, pixmap, rows.data(), compressionLevel, withAlpha);
    if (std::fflush(file) != 0) ok = false;
    if (std::fclose(file) != 0) ok = false;
    // A half-written picture would load as garbage later; better no file than a broken one.
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace common

bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path, int compressionLevel) {
    return common::SavePNG(pixmap, path, compressionLevel, true);
}

}  // namespace plat

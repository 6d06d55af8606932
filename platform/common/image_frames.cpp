/*
 * Turns a decoded PNG into frames. Both loaders call DecodePNG, treat empty pixels as failure,
 * apply the masked rule when asked, then either keep the whole picture or hand it to CutFrames.
 * CutFrames numbers frames row by row, with as many columns as whole frames fit across the
 * picture. It gets its default count from FramesThatFit, so the two agree on how many frames a
 * strip holds.
 */
#include "platform/common/image_frames.h"

#include <algorithm>
#include <cstring>

#include "platform/common/png_io.h"

namespace plat::common {

void ApplyMask(Pixmap& pixels, bool hasOwnAlpha) {
    if (hasOwnAlpha) return;
    std::vector<uint8_t>& b = pixels.Bytes();
    // The bound i + 3 keeps all four reads of a pixel inside the buffer.
    for (size_t i = 0; i + 3 < b.size(); i += 4) {
        if (b[i] == 0 && b[i + 1] == 0 && b[i + 2] == 0) b[i + 3] = 0;
    }
}

int FramesThatFit(int width, int height, int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return 0;
    // Integer division drops partial frames: a 100 × 70 picture with 32 × 32 frames gives 3 × 2 =
    // 6. The product is taken in long long so it cannot overflow int before the cap.
    const long long n = static_cast<long long>(width / frameWidth) * (height / frameHeight);
    return static_cast<int>(std::min<long long>(n, 1 << 30));
}

std::vector<Pixmap> CutFrames(const Pixmap& pixels, int frameWidth, int frameHeight, int firstFrame,
                              int frameCount) {
    std::vector<Pixmap> frames;
    if (frameWidth <= 0 || frameHeight <= 0) return frames;
    if (firstFrame < 0) firstFrame = 0;
    const int columns = pixels.Width() / frameWidth;
    if (frameCount <= 0) {
        // With 6 frames fitting and firstFrame 4 this asks for 2; with firstFrame 6 or more it is
        // zero or less, and nothing is cut.
        frameCount = FramesThatFit(pixels.Width(), pixels.Height(), frameWidth, frameHeight) - firstFrame;
        if (frameCount <= 0) return frames;
    }
    frames.reserve(static_cast<size_t>(frameCount));
    const std::vector<uint8_t>& src = pixels.Bytes();
    for (int f = 0; f < frameCount; ++f) {
        // Pixmap's constructor zeroes its bytes, so any part not copied below stays transparent
        // black.
        Pixmap frame(frameWidth, frameHeight);
        const long long index = static_cast<long long>(firstFrame) + f;
        // A picture narrower than one frame has no columns; every frame is then left fully
        // transparent.
        if (columns > 0) {
            // Row-major numbering: with 3 columns, index 4 sits at column 1, row 1.
            const long long left = (index % columns) * frameWidth;
            const long long top = (index / columns) * frameHeight;
            // Only the part of the frame that lies inside the picture is copied.
            const long long rows = std::clamp<long long>(pixels.Height() - top, 0, frameHeight);
            const long long cols = std::clamp<long long>(pixels.Width() - left, 0, frameWidth);
            for (long long y = 0; y < rows; ++y) {
                // The source steps by the picture's row width and the target by the frame's, both
                // at 4 bytes a pixel.
                const size_t from = ((top + y) * pixels.Width() + left) * 4;
                const size_t to = static_cast<size_t>(y) * frameWidth * 4;
                std::memcpy(frame.Bytes().data() + to, src.data() + from, static_cast<size_t>(cols) * 4);
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

ImageFrames LoadSingleImage(const std::string& path, bool masked) {
    ImageFrames out;
    DecodedPNG png = DecodePNG(path);
    if (png.pixels.Empty()) return out;
    if (masked) ApplyMask(png.pixels, png.hasAlpha);
    out.frameWidth = png.pixels.Width();
    out.frameHeight = png.pixels.Height();
    out.frames.push_back(std::move(png.pixels));
    return out;
}

ImageFrames LoadFrameStrip(const std::string& path, int frameWidth, int frameHeight, int firstFrame,
                           int frameCount, bool masked) {
    ImageFrames out;
    if (frameWidth <= 0 || frameHeight <= 0) return out;
    DecodedPNG png = DecodePNG(path);
    if (png.pixels.Empty()) return out;
    if (masked) ApplyMask(png.pixels, png.hasAlpha);
    out.frames = CutFrames(png.pixels, frameWidth, frameHeight, firstFrame, frameCount);
    // Sizes are set only when at least one frame was cut, so a failure returns 0 × 0 with no
    // frames.
    if (out.Ok()) {
        out.frameWidth = frameWidth;
        out.frameHeight = frameHeight;
    }
    return out;
}

}  // namespace plat::common

/*
 * Checks Pixmap bounds and byte layout, saving and loading PNGs in RGBA and indexed form, and
 * cutting a picture into frames with and without masking pure black. Each test writes its PNGs
 * under temp paths from testfiles and removes them afterwards. Round trips compare whole byte
 * buffers, so a change to any pixel's value, alpha included, fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/common/image_frames.h"
#include "platform/common/png_io.h"
#include "platform/pixmap.h"
#include "tests/unit/test_files.h"

namespace fs = std::filesystem;

namespace {

// Turns the testfiles temp path for a name into the string the plat calls take.
std::string TempPath(const std::string& name) { return testfiles::UniqueTempPath(name).string(); }

// Writes outside the 3 × 2 area are ignored, and reads there give 0.
TEST(PlatformPixmap, PixelsOutsideAreIgnored) {
    plat::Pixmap map(3, 2);
    map.WritePixel(2, 1, 0x80112233u);
    map.WritePixel(3, 0, 0xFFFFFFFFu);
    map.WritePixel(-1, 0, 0xFFFFFFFFu);
    EXPECT_EQ(map.ReadPixel(2, 1), 0x80112233u);
    EXPECT_EQ(map.ReadPixel(3, 0), 0u);
    EXPECT_EQ(map.ReadPixel(0, -1), 0u);
    const auto& b = map.Bytes();
    // Pixel (2,1) starts at byte (1 × 3 + 2) × 4 = 20, so byte 20 holds the 0x11 channel and byte
    // 23 the 0x80 alpha.
    EXPECT_EQ(b[(1 * 3 + 2) * 4 + 0], 0x11);  // RGBA byte order
    EXPECT_EQ(b[(1 * 3 + 2) * 4 + 3], 0x80);
    // A zero width makes the pixmap empty even with a nonzero height.
    EXPECT_TRUE(plat::Pixmap(0, 5).Empty());
}

// Levels 0 and 9 are the two ends of the compression range, and both must give back the exact
// bytes.
TEST(PlatformPixmap, PngRoundTripAtEveryLevelEnd) {
    plat::Pixmap map(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) map.WritePixel(x, y, (uint32_t(40 * x) << 24) | uint32_t(x * 50 + y));
    for (int level : {0, 9}) {
        const std::string path = TempPath("round" + std::to_string(level) + ".png");
        ASSERT_TRUE(plat::SavePixmapPNG(map, path, level));
        plat::Pixmap back = plat::LoadPixmapPNG(path);
        ASSERT_EQ(back.Width(), 5);
        ASSERT_EQ(back.Height(), 4);
        EXPECT_EQ(back.Bytes(), map.Bytes());
        fs::remove(path);
    }
}

// The cases pin the smallest depth that holds the palette: up to 2 colours take 1 bit, up to 4
// take 2, up to 16 take 4, and more take 8.
TEST(PlatformPixmap, IndexedPngKeepsEveryPixelAtEachDepth) {
    struct Case {
        int colours, width, depth;
    };
    // Odd widths leave a part-filled last byte in every row at the packed depths.
    const Case cases[] = {{1, 5, 1}, {2, 9, 1}, {3, 7, 2}, {4, 3, 2}, {5, 11, 4}, {16, 5, 4}, {17, 6, 8}, {256, 40, 8}};
    for (const Case& c : cases) {
        plat::Pixmap map(c.width, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < c.width; ++x) {
                // k is always below c.colours, so the picture never needs more palette entries
                // than the case names.
                const uint32_t k = static_cast<uint32_t>((x * 7 + y * 3) % c.colours);
                // Entry 0 is fully transparent black, the rest opaque or half-transparent colours.
                const uint32_t alpha = k == 0 ? 0 : (k % 2 ? 0xFFu : 0x80u);
                // k × 0x010203 has a low byte of 3k mod 256, which differs for every k below 256,
                // so each index gets its own colour; index 0 is written as plain 0 so all
                // transparent pixels share one entry.
                map.WritePixel(x, y, k == 0 ? 0u : (alpha << 24) | ((k * 0x010203u) & 0xFFFFFFu));
            }
        const std::string path = TempPath("indexed" + std::to_string(c.colours) + ".png");
        ASSERT_TRUE(plat::common::SaveIndexedPNG(map, path, 9)) << c.colours;
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 26u);
        // After the 8-byte signature, the IHDR length and type (4 + 4) and its width and height (4
        // + 4), byte 24 is the bit depth and byte 25 the colour type.
        EXPECT_EQ(bytes[24], c.depth) << c.colours << " colours";
        EXPECT_EQ(bytes[25], 3) << c.colours << " colours";  // palette colour type
        plat::common::DecodedPNG back = plat::common::DecodePNG(path);
        EXPECT_TRUE(back.hasAlpha) << c.colours << " colours";
        EXPECT_EQ(back.pixels.Bytes(), map.Bytes()) << c.colours << " colours";
        fs::remove(path);
    }
}

TEST(PlatformPixmap, IndexedPngOfOpaqueOrManyColours) {
    // All opaque: the file still says it has alpha, so masking never blanks its black.
    plat::Pixmap opaque(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) opaque.WritePixel(x, y, x < 2 ? 0xFF000000u : 0xFF808080u);
    const std::string path = TempPath("indexed_opaque.png");
    ASSERT_TRUE(plat::SavePixmapIndexedPNG(opaque, path, 9));
    EXPECT_TRUE(plat::common::DecodePNG(path).hasAlpha);
    // Loading gives back the same bytes, so both the black and the grey pixels survive unchanged.
    EXPECT_EQ(plat::LoadPixmapPNG(path).Bytes(), opaque.Bytes());

    // 257 colours do not fit a palette: the indexed writer refuses, the platform call saves RGBA.
    plat::Pixmap many(257, 1);
    for (int x = 0; x < 257; ++x) many.WritePixel(x, 0, 0xFF000000u | static_cast<uint32_t>(x));
    fs::remove(path);
    EXPECT_FALSE(plat::common::SaveIndexedPNG(many, path, 9));
    // The refusal leaves no partial file behind.
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(plat::SavePixmapIndexedPNG(many, path, 9));
    EXPECT_EQ(plat::LoadPixmapPNG(path).Bytes(), many.Bytes());
    // The fallback writer still fails for a folder that does not exist, and the indexed writer
    // fails for an empty pixmap.
    EXPECT_FALSE(plat::SavePixmapIndexedPNG(opaque, TempPath("no_such_dir/x.png"), 9));
    EXPECT_FALSE(plat::common::SaveIndexedPNG(plat::Pixmap(), path, 9));
    fs::remove(path);
}

// Each failure comes back as false or an empty Pixmap: a missing folder, an empty picture, a
// missing file, and a file whose signature is followed only by text.
TEST(PlatformPixmap, SaveAndLoadFailuresAreReported) {
    plat::Pixmap map(2, 2);
    EXPECT_FALSE(plat::SavePixmapPNG(map, TempPath("no_such_dir/x.png"), 9));
    EXPECT_FALSE(plat::SavePixmapPNG(plat::Pixmap(), TempPath("empty.png"), 9));
    EXPECT_TRUE(plat::LoadPixmapPNG(TempPath("missing.png")).Empty());
    const std::string junk = TempPath("junk.png");
    std::ofstream(junk, std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    EXPECT_TRUE(plat::LoadPixmapPNG(junk).Empty());
    fs::remove(junk);
}

// A 3 × 2 strip of 2 × 2 frames, each frame filled with its own colour, frame 1 pure black.
plat::Pixmap Strip() {
    // Frame f sits at column f % 3 and row f / 3; for example, frame 4 covers x 2–3 and y 2–3.
    plat::Pixmap map(6, 4);
    const uint32_t colours[6] = {0xFFFF0000u, 0xFF000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFF010101u, 0xFFFFFFFFu};
    for (int f = 0; f < 6; ++f)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) map.WritePixel((f % 3) * 2 + x, (f / 3) * 2 + y, colours[f]);
    return map;
}

// A count of 0 cuts every frame that fits, which is six here.
TEST(PlatformImageFrames, CutsLeftToRightThenTopToBottom) {
    auto frames = plat::common::CutFrames(Strip(), 2, 2, 0, 0);
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0].ReadPixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(frames[2].ReadPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(frames[3].ReadPixel(0, 1), 0xFF00FF00u);
    EXPECT_EQ(frames[5].ReadPixel(1, 0), 0xFFFFFFFFu);

    auto some = plat::common::CutFrames(Strip(), 2, 2, 2, 3);  // from frame 2, three frames
    ASSERT_EQ(some.size(), 3u);
    EXPECT_EQ(some[0].ReadPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(some[1].ReadPixel(0, 0), 0xFF00FF00u);

    // Only frames 4 and 5 exist from frame 4 on, so the four frames returned are two real ones
    // followed by two transparent ones.
    auto beyond = plat::common::CutFrames(Strip(), 2, 2, 4, 4);  // asks for more than the picture holds
    ASSERT_EQ(beyond.size(), 4u);
    EXPECT_EQ(beyond[1].ReadPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(beyond[2].ReadPixel(0, 0), 0u);  // transparent, not read out of bounds
    // A 7 × 5 picture holds 3 × 2 whole 2 × 2 frames; the leftover column and row are dropped.
    EXPECT_EQ(plat::common::FramesThatFit(7, 5, 2, 2), 6);
    // A zero frame width yields no frames.
    EXPECT_TRUE(plat::common::CutFrames(Strip(), 0, 2, 0, 0).empty());
}

TEST(PlatformImageFrames, MaskedRuleOnlyForPicturesWithoutOwnAlpha) {
    const std::string rgb = TempPath("strip_rgb.png");
    const std::string rgba = TempPath("strip_rgba.png");
    ASSERT_TRUE(plat::common::SavePNG(Strip(), rgb, 6, false));
    ASSERT_TRUE(plat::common::SavePNG(Strip(), rgba, 6, true));

    // No alpha of its own: pure black becomes transparent, near-black and colours stay.
    auto masked = plat::common::LoadFrameStrip(rgb, 2, 2, 0, 0, true);
    ASSERT_TRUE(masked.Ok());
    ASSERT_EQ(masked.frames.size(), 6u);
    EXPECT_EQ(masked.frameWidth, 2);
    // Frame 1 is pure black, so masking clears its alpha, while frame 4's 0x010101 is one step
    // from black and stays opaque.
    EXPECT_EQ(masked.frames[1].ReadPixel(1, 1) >> 24, 0u);
    EXPECT_EQ(masked.frames[4].ReadPixel(0, 0), 0xFF010101u);
    EXPECT_EQ(masked.frames[0].ReadPixel(0, 0), 0xFFFF0000u);

    // Not masked: black stays opaque.
    auto plain = plat::common::LoadFrameStrip(rgb, 2, 2, 0, 0, false);
    EXPECT_EQ(plain.frames[1].ReadPixel(1, 1), 0xFF000000u);

    // Alpha of its own: masking changes nothing.
    auto own = plat::common::LoadFrameStrip(rgba, 2, 2, 0, 0, true);
    EXPECT_EQ(own.frames[1].ReadPixel(0, 0), 0xFF000000u);

    // The whole picture comes back as one 6 × 4 frame with the same mask applied; pixel (2,0) lies
    // in the black frame 1.
    auto single = plat::common::LoadSingleImage(rgb, true);
    ASSERT_TRUE(single.Ok());
    EXPECT_EQ(single.frameWidth, 6);
    EXPECT_EQ(single.frameHeight, 4);
    EXPECT_EQ(single.frames[0].ReadPixel(2, 0) >> 24, 0u);

    // A missing file gives a result that is not Ok.
    EXPECT_FALSE(plat::common::LoadSingleImage(TempPath("missing.png"), true).Ok());
    fs::remove(rgb);
    fs::remove(rgba);
}

}  // namespace

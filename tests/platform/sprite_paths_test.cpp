// The two ways the renderer draws an image (a quad of two triangles, or a point sprite when the
// image lands square, unturned and on whole pixels) must give the very same picture. A fixed scene
// is drawn with point sprites switched off and on, for every blend mode and at two virtual
// resolutions, and the captures are compared pixel for pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/png_io.h"
#include "platform/draw.h"
#include "platform/pixmap.h"
#include "platform/sdl/batch.h"
#include "real_display.h"
#include "scratch_folder.h"

namespace {

using plat::BlendMode;
using plat::Handle;

enum Img { Asym, Filtered, Corner, Wide, Odd, Masked, Strip, ImgCount };

struct Draw {
    Img image;
    float x, y;  // display pixels
    float sx, sy;
    float rotation;
    bool point;  // expected to go as a point sprite
};

// Centred images unless noted; the comment gives the drawn square in display pixels.
const Draw kScene[] = {
    {Asym, 20, 20, 1, 1, 0, true},          // 16..24
    {Asym, 50, 20, 2, 2, 0, true},          // 42..58
    {Asym, 90, 24, 3, 3, 0, true},          // 78..102
    {Asym, 130, 20, 0.5f, 0.5f, 0, false},  // 128..132, shrunk
    {Asym, 160.5f, 20, 1, 1, 0, false},     // half a pixel off
    {Asym, 190, 20, 1.5f, 1.5f, 0, false},  // 184..196: whole pixels, not a whole enlargement
    {Asym, 220, 20, 2, 1, 0, false},        // not square
    {Asym, 250, 20, -1, 1, 0, false},       // mirrored
    {Asym, 280, 20, 1, 1, 90, false},       // turned
    {Asym, 3, 100, 1, 1, 0, false},         // past the left edge
    {Asym, 316, 100, 1, 1, 0, true},        // touching the right edge from inside
    {Asym, 317, 100, 1, 1, 0, false},       // past the right edge
    {Asym, 60, 237, 1, 1, 0, false},        // past the bottom edge
    {Asym, 60, 200, 1, 1, 0, true},
    {Wide, 40, 60, 2, 4, 0, true},          // 8 × 4 made 16 × 16
    {Odd, 70.5f, 60.5f, 1, 1, 0, true},     // 7 × 7 on whole pixels
    {Odd, 100, 60, 1, 1, 0, false},         // 7 × 7 centred on a pixel edge: half pixels
    {Odd, 130, 60, 2, 2, 0, true},          // 14 × 14
    {Masked, 160, 60, 5, 5, 0, true},       // 30 × 30
    {Filtered, 200, 60, 1, 1, 0, true},
    {Filtered, 230, 60, 2, 2, 0, true},
    {Filtered, 262, 64, 3, 3, 0, true},
    {Filtered, 295, 60, 1.5f, 1.5f, 0, false},
    {Strip, 20, 140, 2, 2, 0, true},        // a frame of a shared texture
    {Corner, 40, 130, 2, 2, 0, true},       // handle at the corner: 40..56
    {Asym, 50, 140, 2, 2, 0, true},         // over the last one
    {Asym, 200, 160, 10, 10, 0, true},      // 80 × 80
    {Filtered, 210, 170, 4, 4, 0, true},    // over the last one
    {Asym, 150, 150, 3, 3, 30, false},      // turned, between points
    {Asym, 152, 152, 3, 3, 0, true},
};

struct Tint {
    int r, g, b;
    float alpha;
};
const Tint kTints[] = {{255, 255, 255, 1.0f}, {255, 128, 64, 0.7f}, {90, 200, 255, 0.35f}};

// A picture whose every pixel differs, so a mirrored or shifted copy shows.
plat::Pixmap Distinct(int w, int h, bool ownAlpha) {
    plat::Pixmap px(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = ownAlpha ? ((x + y) % 3 == 0 ? 0x80u : (x == 0 && y == h - 1 ? 0u : 0xffu))
                                  : 0xffu;
            uint32_t r = uint32_t(x * 255 / w), g = uint32_t(y * 255 / h), b = uint32_t((x * 7 + y * 13) % 256);
            if (!ownAlpha && (x + 2 * y) % 5 == 0) r = g = b = 0;  // black: masked out
            px.WritePixel(x, y, a << 24 | r << 16 | g << 8 | b);
        }
    return px;
}

class SpritePaths : public realdisplay::RealDisplayTest {
protected:
    void SetUp() override {
        RealDisplayTest::SetUp();
        if (IsSkipped()) return;
        auto save = [&](const std::string& name, const plat::Pixmap& px, bool alpha) {
            paths_.push_back(scratch::Path("sprite_paths_" + name + ".png"));
            EXPECT_TRUE(plat::common::SavePNG(px, paths_.back(), 6, alpha));
            return paths_.back();
        };
        const std::string asym = save("asym", Distinct(8, 8, true), true);
        plat::SetAutoMidHandle(false);
        images_[Corner] = plat::LoadImage(asym, 0);
        plat::SetAutoMidHandle(true);
        images_[Asym] = plat::LoadImage(asym, 0);
        images_[Filtered] = plat::LoadImage(asym, plat::kFiltered);
        images_[Wide] = plat::LoadImage(save("wide", Distinct(8, 4, true), true), 0);
        images_[Odd] = plat::LoadImage(save("odd", Distinct(7, 7, true), true), 0);
        images_[Masked] = plat::LoadImage(save("masked", Distinct(6, 6, false), false), plat::kMasked);
        images_[Strip] = plat::LoadAnimImage(save("strip", Distinct(16, 8, true), true), 8, 8, 0, 2, 0);
        for (Handle h : images_) ASSERT_NE(h, 0);
    }
    void TearDown() override {
        for (Handle h : images_) plat::FreeImage(h);
        for (const std::string& p : paths_) std::remove(p.c_str());
        plat::SetAutoMidHandle(false);
        plat::sdl::batch::AllowPointSprites(true);
    }

    // Striped opaque colours under translucent bands, so every blend mode has varied pixels below.
    static void Background(float k) {
        realdisplay::ResetState();
        plat::SetVirtualResolution(int(realdisplay::kWidth * k), int(realdisplay::kHeight * k));
        plat::Cls();
        for (int i = 0; i < 16; ++i) {
            plat::SetColor(i * 16, 255 - i * 16, (i * 40) % 256);
            plat::DrawRect(i * 20 * k, 0, 20 * k, realdisplay::kHeight * k);
        }
        plat::SetAlpha(0.5f);
        for (int j = 0; j < 12; ++j) {
            plat::SetColor((j * 90) % 256, (j * 50) % 256, 255 - j * 20);
            plat::DrawRect(0, j * 20 * k, realdisplay::kWidth * k, 10 * k);
        }
    }

    // The scene with k virtual units a display pixel.
    void DrawScene(BlendMode mode, float k) {
        Background(k);
        plat::SetBlend(mode);
        int i = 0;
        for (const Draw& d : kScene) {
            const Tint& t = kTints[i++ % 3];
            plat::SetColor(t.r, t.g, t.b);
            plat::SetAlpha(t.alpha);
            plat::SetScale(d.sx * k, d.sy * k);
            plat::SetRotation(d.rotation);
            plat::DrawImage(images_[d.image], d.x * k, d.y * k, d.image == Strip ? 1 : 0);
        }
    }

    static plat::Pixmap Capture() {
        return plat::GrabPixmap(0, 0, realdisplay::kWidth, realdisplay::kHeight);
    }

    Handle images_[ImgCount] = {};
    std::vector<std::string> paths_;
};

int DifferentPixels(const plat::Pixmap& a, const plat::Pixmap& b, std::string& first) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.ReadPixel(x, y) != b.ReadPixel(x, y) && n++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%d, %d): %08x vs %08x", x, y,
                              unsigned(a.ReadPixel(x, y)), unsigned(b.ReadPixel(x, y)));
                first = text;
            }
    return n;
}

TEST_F(SpritePaths, PointSpritesDrawTheSamePixelsAsQuads) {
    int expectedPoints = 0;
    for (const Draw& d : kScene) expectedPoints += d.point ? 1 : 0;
    const BlendMode modes[] = {BlendMode::Solid, BlendMode::Alpha, BlendMode::Shade, BlendMode::Light};
    for (float k : {1.0f, 2.0f}) {
        Background(k);
        const plat::Pixmap background = Capture();
        for (BlendMode mode : modes) {
            SCOPED_TRACE("blend mode " + std::to_string(int(mode)) + ", units a pixel " +
                         std::to_string(k));
            plat::sdl::batch::AllowPointSprites(false);
            const int64_t before = plat::sdl::batch::PointSpritesDrawn();
            DrawScene(mode, k);
            const plat::Pixmap quads = Capture();
            EXPECT_EQ(plat::sdl::batch::PointSpritesDrawn(), before);

            plat::sdl::batch::AllowPointSprites(true);
            DrawScene(mode, k);
            const plat::Pixmap points = Capture();
            EXPECT_EQ(plat::sdl::batch::PointSpritesDrawn() - before, expectedPoints);

            std::string first;
            EXPECT_GT(DifferentPixels(background, quads, first), 8000) << "the sprites hardly show";
            const int differ = DifferentPixels(quads, points, first);
            EXPECT_EQ(differ, 0) << first;
            if (differ != 0) {
                // Kept past the program's end, under a name of its own.
                const std::string stem = (std::filesystem::temp_directory_path() / "drubble-sprite-paths-").string() +
                                         std::to_string(getpid()) + "_" + std::to_string(int(mode)) + "_" +
                                         std::to_string(int(k));
                plat::common::SavePNG(quads, stem + "_quads.png", 6, false);
                plat::common::SavePNG(points, stem + "_points.png", 6, false);
                ADD_FAILURE() << "captures kept as " << stem << "_quads.png / _points.png";
            }
        }
    }
}

// Which draws may go as points, one at a time, so a wrong choice names its case.
TEST_F(SpritePaths, OnlySquareUnturnedWholePixelDrawsInsideTheDisplayArePoints) {
    Background(1);
    int i = 0;
    for (const Draw& d : kScene) {
        const int64_t before = plat::sdl::batch::PointSpritesDrawn();
        plat::SetScale(d.sx, d.sy);
        plat::SetRotation(d.rotation);
        plat::DrawImage(images_[d.image], d.x, d.y, d.image == Strip ? 1 : 0);
        EXPECT_EQ(plat::sdl::batch::PointSpritesDrawn() - before, d.point ? 1 : 0) << "scene draw " << i;
        ++i;
    }
}

}  // namespace

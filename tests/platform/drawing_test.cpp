// Drawing on the real display, checked by reading the pixels back.
#include <gtest/gtest.h>

#include "platform/draw.h"
#include "platform/pixmap.h"
#include "real_display.h"

namespace {

using plat::BlendMode;
using realdisplay::Near;
using realdisplay::PixelAt;
using realdisplay::Rgb;

class Drawing : public realdisplay::RealDisplayTest {};

// Each mode over a known background: source colour (200, 100, 40) at alpha 0.5 onto (100, 50, 200).
TEST_F(Drawing, BlendModes) {
    const struct {
        BlendMode mode;
        Rgb want;
    } cases[] = {
        {BlendMode::Solid, {200, 100, 40}},  // replaces, alpha ignored
        {BlendMode::Alpha, {150, 75, 120}},  // src*a + dst*(1-a)
        {BlendMode::Shade, {78, 20, 31}},    // dst * src, alpha ignored
        {BlendMode::Light, {200, 100, 220}}, // dst + src*a
    };
    for (const auto& c : cases) {
        plat::SetClsColor(100, 50, 200);
        plat::Cls();
        plat::SetBlend(c.mode);
        plat::SetColor(200, 100, 40);
        plat::SetAlpha(0.5f);
        plat::DrawRect(10, 10, 50, 50);
        EXPECT_TRUE(Near(PixelAt(30, 30), c.want)) << "mode " << int(c.mode);
        EXPECT_TRUE(Near(PixelAt(80, 80), {100, 50, 200})) << "outside, mode " << int(c.mode);
    }
}

TEST_F(Drawing, DrawStateReadsBack) {
    plat::SetColor(300, -4, 12);
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 12);
    plat::SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.25f);
    plat::SetScale(2, 3);
    float sx, sy;
    plat::GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 2);
    EXPECT_FLOAT_EQ(sy, 3);
    plat::SetRotation(45);
    EXPECT_FLOAT_EQ(plat::GetRotation(), 45);
    plat::SetBlend(BlendMode::Light);
    EXPECT_EQ(plat::GetBlend(), BlendMode::Light);
}

// A rectangle turns clockwise about its (x, y) corner: at 90 degrees its width runs downward and
// its height runs to the left of the corner.
TEST_F(Drawing, RotatedRectangleTurnsClockwiseAboutItsCorner) {
    plat::SetColor(255, 0, 0);
    plat::SetRotation(90);
    plat::DrawRect(100, 100, 40, 20);  // covers x 80..100, y 100..140
    EXPECT_TRUE(Near(PixelAt(90, 120), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(90, 138), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(110, 110), {0, 0, 0}));  // where the unturned rectangle would be
    EXPECT_TRUE(Near(PixelAt(90, 96), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(76, 120), {0, 0, 0}));
}

TEST_F(Drawing, ScaledRectangleGrowsFromItsCorner) {
    plat::SetColor(0, 255, 0);
    plat::SetScale(2, 0.5f);
    plat::DrawRect(20, 20, 30, 40);  // covers x 20..80, y 20..40
    EXPECT_TRUE(Near(PixelAt(75, 25), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(25, 45), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(85, 25), {0, 0, 0}));
}

TEST_F(Drawing, LinesAndOvals) {
    plat::SetColor(255, 255, 0);
    plat::DrawLine(10, 200, 110, 200);
    EXPECT_TRUE(Near(PixelAt(60, 200), {255, 255, 0}, 40));
    EXPECT_TRUE(Near(PixelAt(60, 203), {0, 0, 0}));
    plat::SetColor(0, 0, 255);
    plat::DrawOval(200, 20, 60, 40);  // centre (230, 40)
    EXPECT_TRUE(Near(PixelAt(230, 40), {0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(202, 22), {0, 0, 0}));  // the box's corner lies outside the oval
}

// The virtual resolution maps onto the whole window: a rectangle over half the virtual width
// covers half the pixels.
TEST_F(Drawing, VirtualResolutionScalesToTheWindow) {
    plat::SetVirtualResolution(640, 480);
    plat::SetColor(255, 255, 255);
    plat::DrawRect(0, 0, 320, 240);
    EXPECT_TRUE(Near(PixelAt(155, 115), {255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(165, 125), {0, 0, 0}));
}

TEST_F(Drawing, ClsUsesTheClsColour) {
    plat::SetClsColor(12, 34, 56);
    plat::Cls();
    EXPECT_TRUE(Near(PixelAt(0, 0), {12, 34, 56}, 0));
    EXPECT_TRUE(Near(PixelAt(319, 239), {12, 34, 56}, 0));
}

// GrabPixmap returns the picture the right way up, at the display's pixel size.
TEST_F(Drawing, GrabPixmapIsTheRightWayUp) {
    plat::SetColor(255, 0, 0);
    plat::DrawRect(0, 0, 10, 10);
    plat::SetColor(0, 0, 255);
    plat::DrawRect(0, 230, 10, 10);
    plat::Pixmap all = plat::GrabPixmap(0, 0, plat::DisplayWidth(), plat::DisplayHeight());
    ASSERT_EQ(all.Width(), 320);
    ASSERT_EQ(all.Height(), 240);
    EXPECT_EQ(all.ReadPixel(2, 2), 0xffff0000u);
    EXPECT_EQ(all.ReadPixel(2, 237), 0xff0000ffu);
    EXPECT_EQ(all.ReadPixel(2, 120), 0xff000000u);
    // A region reaching past the display reads as empty there.
    plat::Pixmap edge = plat::GrabPixmap(315, 0, 10, 2);
    EXPECT_EQ(edge.ReadPixel(9, 0), 0u);
}

// GrabImage copies display pixels into a frame, which then draws like any image.
TEST_F(Drawing, GrabImageCopiesThePicture) {
    plat::SetAutoMidHandle(false);
    plat::Handle img = plat::CreateImage(20, 10, 1, plat::kWritable);
    ASSERT_NE(img, 0);
    plat::SetColor(0, 255, 0);
    plat::DrawRect(0, 0, 20, 5);  // top half green, bottom half black
    plat::GrabImage(img, 0, 0);
    plat::Cls();
    plat::SetColor(255, 255, 255);
    plat::DrawImage(img, 100, 100);
    EXPECT_TRUE(Near(PixelAt(110, 102), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(110, 107), {0, 0, 0}));
    plat::FreeImage(img);
}

TEST_F(Drawing, MissingImagesAndFramesDrawNothing) {
    plat::Handle img = plat::CreateImage(8, 8, 2, 0);
    ASSERT_NE(img, 0);
    plat::SetColor(255, 255, 255);
    plat::DrawImage(0, 50, 50);
    plat::DrawImage(img + 1000, 50, 50);
    plat::DrawImage(img, 50, 50, 2);
    plat::DrawImage(img, 50, 50, -1);
    plat::DrawSubImageRect(img, 50, 50, 8, 8, 0, 0, 8, 8, 5);
    EXPECT_TRUE(Near(PixelAt(50, 50), {0, 0, 0}, 0));
    plat::FreeImage(img);
    EXPECT_EQ(plat::ImageFrames(img), 0);
    plat::Handle next = plat::CreateImage(8, 8, 1, 0);
    EXPECT_GT(next, img);  // handles are not given twice
    plat::FreeImage(next);
}

}  // namespace

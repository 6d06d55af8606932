// A PNG strip loaded through the real backend: frame count, centred handles and the masked rule,
// checked by drawing the frames and reading the pixels back; and the generated monster strip cut
// as the game cuts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/identity.h"
#include "platform/common/image_frames.h"
#include "platform/common/png_io.h"
#include "platform/draw.h"
#include "platform/pixmap.h"
#include "real_display.h"
#include "scratch_folder.h"

namespace {

using realdisplay::Near;
using realdisplay::PixelAt;

class ImageStrip : public realdisplay::RealDisplayTest {
protected:
    // Three 8 × 8 frames side by side, red, green and blue, each with a black pixel at (2, 2),
    // saved without alpha so the masked rule applies.
    void SetUp() override {
        RealDisplayTest::SetUp();
        if (IsSkipped()) return;
        path_ = scratch::Path("strip_test.png");
        plat::Pixmap strip(24, 8);
        const uint32_t colours[3] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu};
        for (int f = 0; f < 3; ++f)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    strip.WritePixel(f * 8 + x, y, (x == 2 && y == 2) ? 0xff000000u : colours[f]);
        ASSERT_TRUE(plat::common::SavePNG(strip, path_, 6, false));
    }
    void TearDown() override {
        std::remove(path_.c_str());
        plat::SetAutoMidHandle(false);
    }
    std::string path_;
};

TEST_F(ImageStrip, FramesAreCountedCentredAndMasked) {
    plat::SetAutoMidHandle(true);
    plat::Handle img = plat::LoadAnimImage(path_, 8, 8, 0, 3, plat::kMasked);
    ASSERT_NE(img, 0);
    EXPECT_EQ(plat::ImageFrames(img), 3);
    EXPECT_EQ(plat::ImageWidth(img), 8);
    EXPECT_EQ(plat::ImageHeight(img), 8);

    plat::SetClsColor(40, 40, 40);
    plat::Cls();
    plat::DrawImage(img, 50, 50, 1);  // centred: covers 46..54
    EXPECT_TRUE(Near(PixelAt(47, 47), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(53, 53), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(45, 50), {40, 40, 40}));
    EXPECT_TRUE(Near(PixelAt(48, 48), {40, 40, 40}));  // the black pixel was masked out

    plat::DrawImage(img, 100, 50, 2);
    EXPECT_TRUE(Near(PixelAt(100, 50), {0, 0, 255}));
    plat::DrawImage(img, 150, 50, 3);  // past the last frame: nothing
    EXPECT_TRUE(Near(PixelAt(150, 50), {40, 40, 40}));
    plat::FreeImage(img);
}

TEST_F(ImageStrip, UnmaskedBlackStaysAndHandleIsTheCornerWithoutAutoCentring) {
    plat::SetAutoMidHandle(false);
    plat::Handle img = plat::LoadAnimImage(path_, 8, 8, 0, 3, 0);
    ASSERT_NE(img, 0);
    plat::SetClsColor(40, 40, 40);
    plat::Cls();
    plat::DrawImage(img, 50, 50, 0);  // covers 50..58
    EXPECT_TRUE(Near(PixelAt(51, 51), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(52, 52), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(49, 49), {40, 40, 40}));
    plat::FreeImage(img);
}

// A frame turned and scaled about its centre handle, and a part of it drawn into a rectangle.
TEST_F(ImageStrip, RotationScaleAndSubRectangles) {
    plat::SetAutoMidHandle(true);
    plat::Handle img = plat::LoadImage(path_, 0);
    ASSERT_NE(img, 0);
    EXPECT_EQ(plat::ImageWidth(img), 24);
    EXPECT_EQ(plat::ImageFrames(img), 1);
    plat::SetScale(4, 4);
    plat::SetRotation(90);  // 96 wide, 32 high, turned: the red end now lies at the top
    plat::DrawImage(img, 160, 120);
    EXPECT_TRUE(Near(PixelAt(160, 120 - 40), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(160, 120), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(160, 120 + 40), {0, 0, 255}));
    plat::SetScale(1, 1);
    plat::SetRotation(0);
    plat::Cls();
    plat::DrawSubImageRect(img, 10, 10, 40, 20, 16, 0, 8, 8);  // the blue frame stretched
    EXPECT_TRUE(Near(PixelAt(45, 25), {0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(55, 25), {0, 0, 0}));
    plat::FreeImage(img);
}

TEST_F(ImageStrip, MissingFileGivesNoHandle) {
    EXPECT_EQ(plat::LoadImage(path_ + ".none", plat::kMasked), 0);
    EXPECT_EQ(plat::LoadAnimImage(path_ + ".none", 8, 8, 0, 3, 0), 0);
}

// The frame's silhouette: 1 where a pixel is not fully transparent.
std::vector<uint8_t> Silhouette(const plat::Pixmap& frame) {
    std::vector<uint8_t> shape;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) shape.push_back((frame.ReadPixel(x, y) >> 24) != 0);
    return shape;
}

// The monster strip of the built data folder, read and cut as the game loads it. A run draws kind n
// from frames 6n to 6n + 3 while it walks and from 6n + 5 once it is a corpse worth experience. An
// empty frame draws nothing; a corpse frame shaped like a walking one (a copy, or the hit flash that
// brightens frame 6n) looks like a live monster.
TEST(GeneratedStrip, EveryMonsterFrameARunDrawsHoldsItsPicture) {
    const std::string path = std::string(DIST_FILES_DIR) + "/" + GameFolder(GameWeek) + "baddiesb.png";
    const plat::common::ImageFrames strip = plat::common::LoadFrameStrip(path, 16, 16, 0, 1920, true);
    ASSERT_EQ(strip.frames.size(), 1920u) << path;
    const auto visible = [](const std::vector<uint8_t>& shape) { return std::count(shape.begin(), shape.end(), 1); };
    for (int kind = 0; kind < 320; ++kind) {
        const std::vector<uint8_t> corpse = Silhouette(strip.frames[6 * kind + 5]);
        ASSERT_GT(visible(corpse), 0) << "corpse of kind " << kind;
        for (int step = 0; step < 4; ++step) {
            const std::vector<uint8_t> walking = Silhouette(strip.frames[6 * kind + step]);
            ASSERT_GT(visible(walking), 0) << "kind " << kind << ", walking frame " << step;
            ASSERT_TRUE(corpse != walking) << "kind " << kind << ": the corpse has walking frame " << step << "'s shape";
        }
    }
}

}  // namespace

// The display's mode list and mode changes on the real backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display.h"
#include "platform/draw.h"
#include "real_display.h"

namespace {

using realdisplay::Near;
using realdisplay::PixelAt;

class Display : public realdisplay::RealDisplayTest {};

bool Listed(const std::vector<plat::DisplayMode>& modes, int w, int h) {
    return std::any_of(modes.begin(), modes.end(),
                       [&](const plat::DisplayMode& m) { return m.width == w && m.height == h; });
}

// The monitor's own modes come first; the standard window sizes that fit the desktop follow, so
// a virtual X server with one mode still offers the settings' sizes in a window.
TEST_F(Display, ModesIncludeTheStandardSizesThatFit) {
    auto modes = plat::DisplayModes();
    ASSERT_FALSE(modes.empty());
    const plat::DisplayMode first = modes.front();
    EXPECT_TRUE(plat::FullscreenModeExists(first.width, first.height, first.depth));
    const int standard[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1200}};
    for (const auto& s : standard) {
        bool fits = s[0] <= first.width && s[1] <= first.height;
        if (fits) {
            EXPECT_TRUE(Listed(modes, s[0], s[1])) << s[0] << "x" << s[1];
        }
    }
    for (const auto& m : modes) EXPECT_GT(m.depth, 0);
    EXPECT_FALSE(plat::FullscreenModeExists(123, 45, 32));
    EXPECT_FALSE(plat::FullscreenModeExists(first.width, first.height, 7));
}

// Images survive closing and reopening the display in another size.
TEST_F(Display, ImagesSurviveAModeChange) {
    plat::SetAutoMidHandle(false);
    plat::Handle img = plat::CreateImage(10, 10, 1, plat::kWritable);
    ASSERT_NE(img, 0);
    plat::SetColor(255, 128, 0);
    plat::DrawRect(0, 0, 10, 10);
    plat::GrabImage(img, 0, 0);

    plat::CloseDisplay();
    EXPECT_FALSE(plat::DisplayOpen());
    ASSERT_TRUE(plat::OpenDisplay(400, 300, 0, 60));
    EXPECT_TRUE(plat::DisplayOpen());
    EXPECT_EQ(plat::DisplayWidth(), 400);
    EXPECT_EQ(plat::DisplayHeight(), 300);
    plat::SetVirtualResolution(400, 300);
    // The whole new size is drawn on, corner to corner.
    plat::SetClsColor(9, 99, 199);
    plat::Cls();
    EXPECT_TRUE(Near(PixelAt(0, 0), {9, 99, 199}, 0));
    EXPECT_TRUE(Near(PixelAt(399, 299), {9, 99, 199}, 0));
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::SetColor(255, 255, 255);
    plat::DrawImage(img, 350, 250);
    EXPECT_TRUE(Near(PixelAt(355, 255), {255, 128, 0}));
    plat::Flip(false);
    plat::FreeImage(img);

    plat::CloseDisplay();
    ASSERT_TRUE(plat::OpenDisplay(realdisplay::kWidth, realdisplay::kHeight, 0, 60));
    plat::SetVirtualResolution(realdisplay::kWidth, realdisplay::kHeight);
}

TEST_F(Display, FullscreenOfAMissingModeFails) {
    EXPECT_FALSE(plat::OpenDisplay(123, 45, 32, 60));
    // The failed attempt leaves the open window alone.
    EXPECT_TRUE(plat::DisplayOpen());
    EXPECT_EQ(plat::DisplayWidth(), realdisplay::kWidth);
}

}  // namespace

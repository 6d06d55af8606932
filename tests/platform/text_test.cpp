// Image fonts on the real display: measuring and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "real_display.h"

namespace {

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Text : public realdisplay::RealDisplayTest {
protected:
    void SetUp() override {
        RealDisplayTest::SetUp();
        if (IsSkipped()) return;
        if (plat::FileType(kFontPath) != plat::FileKind::File) GTEST_SKIP() << "no DejaVu font";
    }
};

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    int Width() const { return x1 < 0 ? 0 : x1 - x0 + 1; }
    int Height() const { return y1 < 0 ? 0 : y1 - y0 + 1; }
};

// Extent of the lit pixels on the black screen.
Box LitBox() {
    plat::Pixmap all = plat::GrabPixmap(0, 0, plat::DisplayWidth(), plat::DisplayHeight());
    Box b;
    for (int y = 0; y < all.Height(); ++y)
        for (int x = 0; x < all.Width(); ++x)
            if ((all.ReadPixel(x, y) & 0xffffff) != 0) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

TEST_F(Text, SizesArePositiveAndFollowThePixelSize) {
    plat::Handle small = plat::LoadImageFont(kFontPath, 16, true);
    plat::Handle big = plat::LoadImageFont(kFontPath, 32, true);
    ASSERT_NE(small, 0);
    ASSERT_NE(big, 0);
    EXPECT_NE(small, big);
    plat::SetImageFont(small);
    EXPECT_EQ(plat::GetImageFont(), small);
    const int w16 = plat::TextWidth("Hello World"), h16 = plat::TextHeight("Hello World");
    EXPECT_GT(w16, 0);
    EXPECT_GT(h16, 0);
    EXPECT_EQ(plat::TextWidth(""), 0);
    plat::SetImageFont(big);
    const int w32 = plat::TextWidth("Hello World"), h32 = plat::TextHeight("Hello World");
    EXPECT_NEAR(double(w32) / w16, 2.0, 0.25);
    EXPECT_NEAR(double(h32) / h16, 2.0, 0.25);
    // Measured at scale 1 whatever the draw scale.
    plat::SetScale(3, 3);
    EXPECT_EQ(plat::TextWidth("Hello World"), w32);
    plat::SetImageFont(0);
    EXPECT_EQ(plat::TextWidth("Hello World"), 0);
}

TEST_F(Text, DrawnTextMatchesItsMeasureAndScales) {
    plat::Handle font = plat::LoadImageFont(kFontPath, 16, true);
    ASSERT_NE(font, 0);
    plat::SetImageFont(font);
    const int w = plat::TextWidth("Mmmm");
    const int h = plat::TextHeight("Mmmm");
    plat::DrawText("Mmmm", 20, 20);
    Box one = LitBox();
    ASSERT_GT(one.Width(), 0);
    EXPECT_GE(one.x0, 20);
    EXPECT_GE(one.y0, 20);
    EXPECT_LE(one.x1, 20 + w + 1);
    EXPECT_LE(one.y1, 20 + h + 1);
    EXPECT_GT(one.Width(), w / 2);

    // A blank takes its room as measured: text with blanks is drawn across about its measured width
    // (less only the bearings of its first and last letters), not closed up to "GameOver".
    plat::Cls();
    const int words = plat::TextWidth("Game Over");
    plat::DrawText("Game Over", 20, 20);
    const Box spaced = LitBox();
    EXPECT_GE(spaced.Width(), words - 3);
    EXPECT_LE(spaced.Width(), words + 1);

    plat::Cls();
    plat::SetScale(2, 2);
    plat::DrawText("Mmmm", 20, 20);
    Box two = LitBox();
    EXPECT_NEAR(double(two.Width()) / one.Width(), 2.0, 0.2);
    EXPECT_NEAR(double(two.Height()) / one.Height(), 2.0, 0.25);

    // Turned 90 degrees clockwise about (x, y): the text runs downward, left of x.
    plat::Cls();
    plat::SetScale(1, 1);
    plat::SetRotation(90);
    plat::DrawText("Mmmm", 200, 20);
    Box turned = LitBox();
    EXPECT_LE(turned.x1, 200);
    EXPECT_GE(turned.y0, 20);
    EXPECT_NEAR(turned.Height(), one.Width(), 2);
}

// Red channel of a pixel of the screen.
int RedAt(const plat::Pixmap& screen, int x, int y) { return static_cast<int>(screen.ReadPixel(x, y) & 0xff); }

// A window smaller than its virtual screen shows a unit as less than a pixel (here 0.625, as
// 800 × 600 shows 1280 × 960). Text keeps its measures in units, and its strokes stay sharp: the two
// bars of "=" drawn at a place that is no whole pixel still have a dark row between them and are lit
// fully, instead of being smeared into one grey bar.
TEST_F(Text, TextOnASmallerWindowKeepsItsMeasuresAndItsStrokesSharp) {
    const char* sample = "Audio Driver = MIXR dummy";
    plat::Handle unitFont = plat::LoadImageFont(kFontPath, 22, true, 0.52f);
    ASSERT_NE(unitFont, 0);
    plat::SetImageFont(unitFont);
    const int width = plat::TextWidth(sample), height = plat::TextHeight(sample);

    plat::SetVirtualResolution(512, 384);
    plat::Handle font = plat::LoadImageFont(kFontPath, 22, true, 0.52f);
    ASSERT_NE(font, 0);
    plat::SetImageFont(font);
    EXPECT_EQ(plat::TextWidth(sample), width);
    EXPECT_EQ(plat::TextHeight(sample), height);

    plat::Cls();
    plat::DrawText("=", 101.3f, 50.7f);
    const Box box = LitBox();
    ASSERT_GT(box.Height(), 2);
    const plat::Pixmap screen = plat::GrabPixmap(0, 0, plat::DisplayWidth(), plat::DisplayHeight());
    const int x = (box.x0 + box.x1) / 2;
    std::vector<int> column;
    for (int y = box.y0; y <= box.y1; ++y) column.push_back(RedAt(screen, x, y));
    // The first bar, then a gap, then the second bar.
    size_t i = 0;
    int firstBar = 0, gap = 255, secondBar = 0;
    for (; i < column.size() && column[i] >= firstBar; ++i) firstBar = column[i];
    for (; i < column.size() && column[i] <= gap; ++i) gap = column[i];
    for (; i < column.size(); ++i) secondBar = std::max(secondBar, column[i]);
    EXPECT_GE(firstBar, 200);
    EXPECT_GE(secondBar, 200);
    EXPECT_LE(gap, 60);
    plat::FreeImageFont(unitFont);
    plat::FreeImageFont(font);
}

TEST_F(Text, UnreadableFontGivesNoHandle) {
    EXPECT_EQ(plat::LoadImageFont("/nonexistent/font.ttf", 16, true), 0);
    EXPECT_EQ(plat::LoadImageFont(kFontPath, 0, true), 0);
}

// A display reload makes its 40 fonts again; freeing the old ones and the glyph pixels that live
// in the texture keeps the heap where it was. Without the frees it grows by the whole set (well over
// 20 MB) every time.
TEST_F(Text, FreedFontsGiveTheirMemoryBack) {
    static const int kSizes[] = {8, 12, 14, 16, 18, 20, 24, 32, 40, 52, 64, 72, 96, 112};
    auto loadAll = [] {
        std::vector<plat::Handle> fonts;
        for (int round = 0; round < 3; ++round)
            for (int size : kSizes) fonts.push_back(plat::LoadImageFont(kFontPath, size, true));
        return fonts;
    };
    auto freeAll = [](const std::vector<plat::Handle>& fonts) {
        for (plat::Handle f : fonts) plat::FreeImageFont(f);
    };

    freeAll(loadAll());
    const int64_t settled = plat::MemoryInUse();
    for (int reload = 0; reload < 3; ++reload) {
        const std::vector<plat::Handle> fonts = loadAll();
        for (plat::Handle f : fonts) ASSERT_NE(f, 0);
        plat::SetImageFont(fonts.back());
        freeAll(fonts);
        // The current font went with the others: nothing is measured or drawn from freed memory.
        EXPECT_EQ(plat::GetImageFont(), 0);
        EXPECT_EQ(plat::TextWidth("gone"), 0);
    }
    EXPECT_LT(plat::MemoryInUse() - settled, 4 * 1024 * 1024);
}

}  // namespace

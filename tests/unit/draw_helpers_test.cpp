// Drawing and text helpers: optional-argument sentinels, clamps, alignment, the drawing budgets,
// the glow draw, fonts and the band background.
#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

using plat::test::DrawCall;
using plat::test::DrawCalls;
using plat::test::DrawKind;

class DrawHelpersTest : public enginetest::EngineTest {};

// Copies the recorded draw calls of one kind, in the order they were drawn.
std::vector<DrawCall> CallsOf(DrawKind kind) {
    std::vector<DrawCall> out;
    for (const auto& c : DrawCalls())
        if (c.kind == kind) out.push_back(c);
    return out;
}

// kNoScaleY as the second argument makes y take x's value. 0 is a real y scale. A value a few
// units away from the sentinel is also kept as given.
TEST_F(DrawHelpersTest, SetSizeTreatsOnlyTheExactSentinelAsLeftOut) {
    struct Case {
        float sx, sy, wantX, wantY;
    };
    const Case cases[] = {
        {2, kNoScaleY, 2, 2},
        {2, 0, 2, 0},
        {2, -37171648.0f, 2, 2},
        {1.5f, 3, 1.5f, 3},
        {2, -37171640.0f, 2, -37171640.0f},  // a near miss is a value passed
    };
    for (const Case& c : cases) {
        SetSize(c.sx, c.sy);
        float x = 0, y = 0;
        plat::GetScale(x, y);
        EXPECT_EQ(x, c.wantX) << c.sx << "," << c.sy;
        EXPECT_EQ(y, c.wantY) << c.sx << "," << c.sy;
    }
    // With sy left out, the default behaves like the sentinel, giving 3 on both axes.
    SetSize(3);
    float x = 0, y = 0;
    plat::GetScale(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
}

// Each channel is clamped to 0–255 and then truncated, so 127.9 becomes 127 and 254.5 becomes 254.
// NaN gives 0. Alpha is clamped to 0–1, so 1.5 becomes 1 and -0.5 becomes 0. kNoAlpha leaves the
// current alpha untouched.
TEST_F(DrawHelpersTest, SetColClampsAndTruncatesAndLeavesAlphaWhenLeftOut) {
    struct Case {
        float r, g, b, alpha;
        int wantR, wantG, wantB;
        float wantAlpha;
    };
    const Case cases[] = {
        {300, -5, 127.9f, kNoAlpha, 255, 0, 127, 0.25f},
        {0, 0, 0, 1.5f, 0, 0, 0, 1},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {12.99f, 254.5f, 0.5f, 0.6f, 12, 254, 0, 0.6f},
        {-1, 256, NAN, -0.5f, 0, 255, 0, 0},
    };
    for (const Case& c : cases) {
        // Setting 0.25 before each case is what lets a left-out alpha be detected.
        plat::SetAlpha(0.25f);
        SetCol(c.r, c.g, c.b, c.alpha);
        int r = -1, g = -1, b = -1;
        plat::GetColor(r, g, b);
        EXPECT_EQ(r, c.wantR) << c.r;
        EXPECT_EQ(g, c.wantG) << c.g;
        EXPECT_EQ(b, c.wantB) << c.b;
        EXPECT_FLOAT_EQ(plat::GetAlpha(), c.wantAlpha) << c.alpha;
    }
}

// The cases tested map 0 to Solid, 2 to Shade, and 3, 7 and -1 to Light. ResetDraw ends on Alpha
// blending, not Solid.
TEST_F(DrawHelpersTest, BlendAndResetDraw) {
    Blend(3);
    EXPECT_EQ(plat::GetBlend(), plat::BlendMode::Light);
    Blend(7);
    EXPECT_EQ(plat::GetBlend(), plat::BlendMode::Light);
    Blend(-1);
    EXPECT_EQ(plat::GetBlend(), plat::BlendMode::Light);
    Blend(0);
    EXPECT_EQ(plat::GetBlend(), plat::BlendMode::Solid);
    Blend(2);
    EXPECT_EQ(plat::GetBlend(), plat::BlendMode::Shade);

    SetRot(30);
    SetSize(2, 4);
    SetCol(1, 2, 3, 0.5f);
    ResetDraw();
    float sx = 0, sy = 0;
    plat::GetScale(sx, sy);
    int r = 0, g = 0, b = 0;
    plat::GetColor(r, g, b);
    EXPECT_EQ(plat::GetRotation(), 0);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(plat::GetAlpha(), 1);
    EXPECT_EQ(plat::GetBlend(), plat::BlendMode::Alpha);
}

// Offsets use integer halves of the unscaled size. For alignX 1, 100 - 31 / 2 gives 100 - 15 = 85.
// alignX 2 gives 100 - 31 = 69. alignY 1 gives 50 - 10 = 40, and alignY 2 gives 50 - 20 = 30.
TEST_F(DrawHelpersTest, TextAlignsByTheUnscaledSize) {
    plat::SetImageFont(plat::test::FakeFont(31, 20));  // "t" measures 31 × 20
    struct Case {
        int alignX, alignY;
        float wantX, wantY;
    };
    const Case cases[] = {
        {0, 0, 100, 50}, {1, 2, 85, 30}, {2, 1, 69, 40}, {1, 1, 85, 40},
        {3, -1, 100, 50},  // other align values count as 0
    };
    SetSize(2);  // scale does not change where the text is anchored
    for (const Case& c : cases) {
        plat::test::ClearDrawCalls();
        EXPECT_EQ(Text(100, 50, "t", c.alignX, c.alignY), 0);
        const auto texts = CallsOf(DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "t");
        EXPECT_EQ(texts[0].x, c.wantX) << c.alignX << "," << c.alignY;
        EXPECT_EQ(texts[0].y, c.wantY) << c.alignX << "," << c.alignY;
    }
}

// The slot is (family - 1) × 10 + size for families 1–3 and sizes 0–8. Outside those ranges,
// family 1 or size 0 is used. For example, {2, 4} gives 14, {2, 9} gives 10, {4, 3} gives 3, and
// {0, 9} gives 0.
TEST_F(DrawHelpersTest, UseFontFallsBackToFamilyOneAndSizeZero) {
    for (int i = 0; i < 100; ++i) Fontb[i] = plat::test::FakeFont(1 + i % 7, 10);
    struct Case {
        int family, size, wantIndex;
    };
    const Case cases[] = {
        {0, 9, 0}, {3, 8, 28}, {1, 0, 0}, {2, 4, 14}, {4, 3, 3}, {-1, -1, 0}, {2, 9, 10}, {3, 0, 20},
    };
    for (const Case& c : cases) {
        UseFont(c.family, c.size);
        EXPECT_EQ(plat::GetImageFont(), Fontb[c.wantIndex]) << c.family << "," << c.size;
    }
}

class BudgetTest : public DrawHelpersTest {
protected:
    void SetUp() override {
        DrawHelpersTest::SetUp();
        image = plat::CreateImage(16, 8, 2, 0);
        glow = plat::CreateImage(32, 32, 2, 0);
        ASSERT_NE(image, 0);
        ASSERT_NE(glow, 0);
        // Clearing the record here keeps the image creation out of every check.
        plat::test::ClearDrawCalls();
    }
    int image = 0;
    int glow = 0;
};

// The budget holds across frames: each frame, after CLS3d(1), draws 2 of 3 sprites, and drawimg
// returns 0 even when a sprite is dropped.
TEST_F(BudgetTest, BudgetLimitsEachCategoryPerFrame) {
    // A table of frames: budget of category 1, calls made, sprites expected on screen.
    DrawMax[1] = 2;
    for (int frame = 0; frame < 2; ++frame) {
        CLS3d(1);
        plat::test::ClearDrawCalls();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(drawimg(image, 10, 10, 0, 1), 0);
        EXPECT_EQ(CallsOf(DrawKind::Image).size(), 2u) << "frame " << frame;
        EXPECT_EQ(DrawCount[1], 2);
    }
    // Categories are counted apart.
    DrawMax[3] = 1;
    plat::test::ClearDrawCalls();
    drawimg(image, 0, 0, 0, 3);
    drawimg(image, 0, 0, 0, 3);
    EXPECT_EQ(CallsOf(DrawKind::Image).size(), 1u);
    EXPECT_EQ(DrawCount[3], 1);
    EXPECT_EQ(DrawCount[1], 2);
}

// Only slow mode (Options[7]) together with SkipDraw draws and counts nothing. Otherwise the three
// images are drawimg's sprite plus GlowImg's sprite and glow.
TEST_F(BudgetTest, SkippedFramesDrawAndCountNothingOnlyInSlowSystemMode) {
    DrawMax[1] = DrawMax[2] = 100;
    struct Case {
        int slow, skip;
        size_t wantImages;
    };
    const Case cases[] = {{1, 1, 0}, {1, 0, 3}, {0, 1, 3}, {0, 0, 3}};
    for (const Case& c : cases) {
        Options[7] = c.slow;
        SkipDraw = c.skip;
        CLS3d(0);
        plat::test::ClearDrawCalls();
        drawimg(image, 0, 0, 0, 1);
        GlowImg(image, 0, 0, 0, glow, 1.1f, 0.5f);
        EXPECT_EQ(CallsOf(DrawKind::Image).size(), c.wantImages) << c.slow << c.skip;
        EXPECT_EQ(DrawCount[1] + DrawCount[2], static_cast<int>(c.wantImages)) << c.slow << c.skip;
    }
}

// Every budget is set high, so a category gets nothing only because it falls outside the table.
TEST_F(BudgetTest, CategoriesOutsideTheTableAreDropped) {
    for (int& m : DrawMax) m = 100;
    drawimg(image, 0, 0, 0, 20);
    drawimg(image, 0, 0, 0, -1);
    drawimg(image, 0, 0, 0, 1000000);
    EXPECT_TRUE(CallsOf(DrawKind::Image).empty());
}

// The backend records the centre, so the expected x is 10 + 16 × 2 / 2 = 26 and y is 20 + 8 × 3 /
// 2 = 32.
TEST_F(BudgetTest, DrawimgPutsTheScaledTopLeftCornerAtThePoint) {
    DrawMax[1] = 10;
    SetSize(2, 3);
    drawimg(image, 10, 20, 1, 1);
    const auto images = CallsOf(DrawKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].handle, image);
    EXPECT_EQ(images[0].frame, 1);
    EXPECT_FLOAT_EQ(images[0].x, 10 + 16 * 2 / 2.0f);
    EXPECT_FLOAT_EQ(images[0].y, 20 + 8 * 3 / 2.0f);
}

// CLS3d resets only counters 1 to 10, whatever its argument. Only a nonzero argument also issues a
// screen clear.
TEST_F(BudgetTest, CLS3dClearsCountersOneToTen) {
    for (int i = 0; i < 20; ++i) DrawCount[i] = 5;
    CLS3d(0);
    EXPECT_TRUE(CallsOf(DrawKind::Cls).empty());
    EXPECT_EQ(DrawCount[0], 5);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(DrawCount[i], 0) << i;
    for (int i = 11; i < 20; ++i) EXPECT_EQ(DrawCount[i], 5) << i;
    CLS3d(1);
    EXPECT_EQ(CallsOf(DrawKind::Cls).size(), 1u);
}

// With category 1 at budget 0 the main sprite is dropped, but the glow from category 2 is still
// drawn.
TEST_F(BudgetTest, GlowDrawsWithTheMainBudgetSpentAndRestoresTheState) {
    DrawMax[1] = 0;
    DrawMax[2] = 5;
    SetSize(2, 2);
    SetCol(10, 20, 30, 0.8f);
    Blend(0);
    EXPECT_EQ(GlowImg(image, 100, 100, 1, glow, 1.1f, 0.5f), 0);

    const auto images = CallsOf(DrawKind::Image);
    ASSERT_EQ(images.size(), 1u);
    const DrawCall& g = images[0];
    EXPECT_EQ(g.handle, glow);
    EXPECT_EQ(g.frame, 1);
    // Centred where the main sprite would be, from the main image's size and the caller's scale.
    EXPECT_FLOAT_EQ(g.x, 100 + 16.0f);
    EXPECT_FLOAT_EQ(g.y, 100 + 8.0f);
    EXPECT_FLOAT_EQ(g.sx, 2.2f);
    EXPECT_FLOAT_EQ(g.sy, 2.2f);
    EXPECT_FLOAT_EQ(g.alpha, 0.4f);
    EXPECT_EQ(g.blend, plat::BlendMode::Light);
    EXPECT_EQ(g.r, 10);
    EXPECT_EQ(g.g, 20);
    EXPECT_EQ(g.b, 30);
    EXPECT_EQ(DrawCount[1], 0);
    EXPECT_EQ(DrawCount[2], 1);

    // After the glow, the caller's scale, alpha and Solid blend are restored.
    float sx = 0, sy = 0;
    plat::GetScale(sx, sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 2);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.8f);
    EXPECT_EQ(plat::GetBlend(), plat::BlendMode::Solid);
}

TEST_F(BudgetTest, GlowImageIsTheSameRoutineAndFallsBackToTheMainImage) {
    DrawMax[1] = 5;
    DrawMax[2] = 5;
    // Glow handle 0 reuses the main image. The sprite is drawn with Alpha at scale 1 and the glow
    // with Light at scale 1.5, both at one centre.
    GlowImage(image, 0, 0, 0, 0, 1.5f, 1);
    const auto images = CallsOf(DrawKind::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].handle, image);
    EXPECT_EQ(images[0].blend, plat::BlendMode::Alpha);
    EXPECT_FLOAT_EQ(images[0].sx, 1);
    EXPECT_EQ(images[1].handle, image);
    EXPECT_EQ(images[1].blend, plat::BlendMode::Light);
    EXPECT_FLOAT_EQ(images[1].sx, 1.5f);
    EXPECT_FLOAT_EQ(images[0].x, images[1].x);
    EXPECT_FLOAT_EQ(images[0].y, images[1].y);
}

// Each call moves a channel 1/16 of the remaining gap. R goes 0 → 0.0625 and B goes 1 → 0.9375,
// while a channel already at its aim stays put.
TEST_F(DrawHelpersTest, AddGradientEasesBySixteenthsAndSnaps) {
    GradR = 0;
    AimGradR = 1;
    GradG = 0.5f;
    AimGradG = 0.5f;
    GradB = 1;
    AimGradB = 0;
    AddGradient();
    EXPECT_FLOAT_EQ(GradR, 0.0625f);
    EXPECT_FLOAT_EQ(GradG, 0.5f);
    EXPECT_FLOAT_EQ(GradB, 0.9375f);

    int calls = 0;
    float before = GradR;
    // The gap shrinks by 15/16 per step, so reaching 0.005 takes about 82 steps. The 200 limit
    // only stops a loop that never ends.
    while (GradR != 1.0f && calls < 200) {
        before = GradR;
        AddGradient();
        ++calls;
        if (GradR != 1.0f) {
            EXPECT_GE(std::fabs(GradR - 1.0f), 0.005f) << "gap left unsnapped";
        }
        EXPECT_GE(GradR, before);
    }
    EXPECT_EQ(GradR, 1.0f);
    EXPECT_EQ(GradB, 0.0f);
    EXPECT_LT(calls, 100);
    // The snap came on the step that left less than 0.005, not earlier.
    EXPECT_LT(1.0f - before, 0.005f * 16 / 15 + 1e-6f);
}

// The bands run from y = 0 in steps of 30 up to three times the height. At 960 that is 2880 / 30 +
// 1 = 97 bands. Band k has shade 26 + k times each gradient channel, so the first band is red 26
// and blue 5.
TEST_F(DrawHelpersTest, AddGradientDrawsBrighteningDiagonalBands) {
    struct Case {
        int w, h;
        size_t bands;
    };
    const Case cases[] = {{1280, 960, 97}, {1600, 900, 91}, {1440, 900, 91}};
    for (const Case& c : cases) {
        VScrw = c.w;
        VScrh = c.h;
        GradR = AimGradR = 1.0f;
        GradG = AimGradG = 0.0f;
        GradB = AimGradB = 0.2f;
        // The scale of 3 and the faint black set here must not leak into the bands, which are
        // drawn at scale 1 and alpha 1.
        SetSize(3);
        SetCol(0, 0, 0, 0.1f);
        plat::test::ClearDrawCalls();
        AddGradient();
        const auto rects = CallsOf(DrawKind::Rect);
        ASSERT_EQ(rects.size(), c.bands) << c.h;
        for (size_t k = 0; k < rects.size(); ++k) {
            const DrawCall& r = rects[k];
            const float f = 26.0f + k;
            EXPECT_EQ(r.x, -100);
            EXPECT_EQ(r.y, 30.0f * k);
            EXPECT_EQ(r.w, c.w + 1800);
            EXPECT_EQ(r.h, 30);
            EXPECT_EQ(r.rotation, -45);
            EXPECT_EQ(r.sx, 1);
            EXPECT_EQ(r.alpha, 1);
            EXPECT_EQ(r.r, static_cast<int>(f * 1.0f));
            EXPECT_EQ(r.g, 0);
            EXPECT_EQ(r.b, static_cast<int>(f * 0.2f));
        }
        EXPECT_EQ(plat::GetRotation(), 0);  // left reset
        int cr = 0, cg = 0, cb = 0;
        plat::GetColor(cr, cg, cb);
        // A sum of 765 means the colour was left at white.
        EXPECT_EQ(cr + cg + cb, 3 * 255);
    }
}

}  // namespace

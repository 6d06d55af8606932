// ColorHSL: the colours the run tints with, in 32-bit floats with the rounded constants.
#include "dungeon_fixture.h"
#include "platform/draw.h"

namespace {

class ColorHSLTest : public dungeontest::DungeonTest {};

TEST_F(ColorHSLTest, GivesTheTabledColoursAndLeavesAlphaAlone) {
    struct Case {
        int h, s, l;
        int r, g, b;
    };
    // Worked out in single precision, step by step, outside this code.
    const Case cases[] = {
        {0, 70, 160, 186, 133, 133},    // a level colour
        {85, 255, 128, 1, 254, 1},      // 0.3333 is not a third: pure green is not reached
        {170, 255, 128, 1, 1, 254},
        {175, 50, 20, 16, 16, 23},      // red sits 0.3333 above the hue, not a third: 17 with a third
        {0, 255, 128, 254, 1, 1},
        {128, 200, 30, 6, 52, 53},      // a background tint
        {200, 200, 30, 39, 6, 53},
        {255, 100, 100, 139, 60, 60},
        {30, 120, 200, 225, 210, 174},  // lightness above one half
        {1, 100, 40, 55, 25, 24},       // floor under furniture
        {0, 100, 70, 97, 42, 42},       // free floor, level 7
        {40, 255, 255, 255, 255, 255},
        {0, 0, 160, 160, 160, 160},     // no saturation: grey
        {77, 0, 51, 51, 51, 51},
        {256, 70, 160, 186, 133, 133},  // hue 256 is hue 0
        {-1, 100, 100, 139, 60, 60},    // hue -1 is hue 255
    };
    plat::SetAlpha(0.25f);
    for (const Case& c : cases) {
        EXPECT_EQ(ColorHSL(c.h, c.s, c.l), 0);
        int r = -1, g = -1, b = -1;
        plat::GetColor(r, g, b);
        EXPECT_EQ(r, c.r) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(g, c.g) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(b, c.b) << c.h << "," << c.s << "," << c.l;
    }
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.25f);
}

TEST_F(ColorHSLTest, NoSaturationIsGreyForEveryHue) {
    for (int h = 0; h <= 255; h += 5)
        for (int l : {0, 30, 100, 128, 200, 255}) {
            const HslColour c = HslToRgb(h, 0, l);
            EXPECT_EQ(c.r, c.g) << h << "," << l;
            EXPECT_EQ(c.g, c.b) << h << "," << l;
        }
}

}  // namespace

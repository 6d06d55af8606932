#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/common/font_atlas.h"

namespace {

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class PlatformFontAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
    }
};

TEST_F(PlatformFontAtlas, MeasuresAndPacksLatin1) {
    auto font = plat::common::FontAtlas::Load(kDejaVu, 20, true);
    ASSERT_TRUE(font);
    // DejaVu Sans: ascender 0.928 em, descender 0.236 em → 23.28 px at 20 px, rounded up.
    EXPECT_EQ(font->LineHeight(), 24);
    EXPECT_EQ(font->TextHeight(), 24);
    EXPECT_GT(font->Ascender(), 15);

    const auto& w = font->Glyph('W');
    const auto& i = font->Glyph('i');
    EXPECT_GT(w.advance, i.advance);
    EXPECT_GT(w.width, 0);
    EXPECT_EQ(font->TextWidth("Wi"), w.advance + i.advance);
    EXPECT_EQ(font->TextWidth(""), 0);
    EXPECT_EQ(font->Glyph(' ').width, 0);
    EXPECT_GT(font->Glyph(' ').advance, 0);
    EXPECT_EQ(font->Glyph('\n').advance, 0);  // control codes have no glyph
    EXPECT_GT(font->Glyph(0xE9).advance, 0);   // Latin-1 é
    EXPECT_EQ(font->TextWidth("caf\xE9"), font->TextWidth("cafe") - font->Glyph('e').advance +
                                               font->Glyph(0xE9).advance);

    // Every glyph lies inside the atlas; its pixels are white with coverage alpha.
    const plat::Pixmap& atlas = font->Atlas();
    bool covered = false;
    for (int c = 32; c < 256; ++c) {
        const auto& g = font->Glyph(static_cast<unsigned char>(c));
        ASSERT_LE(g.atlasX + g.width, atlas.Width()) << c;
        ASSERT_LE(g.atlasY + g.height, atlas.Height()) << c;
    }
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) {
            const uint32_t p = atlas.ReadPixel(w.atlasX + x, w.atlasY + y);
            ASSERT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
            covered |= (p >> 24) == 255;
        }
    EXPECT_TRUE(covered);
}

TEST_F(PlatformFontAtlas, UnsmoothedHasOnlyFullOrNoCoverage) {
    auto font = plat::common::FontAtlas::Load(kDejaVu, 12, false);
    ASSERT_TRUE(font);
    const plat::Pixmap& atlas = font->Atlas();
    for (size_t i = 3; i < atlas.Bytes().size(); i += 4) {
        const uint8_t a = atlas.Bytes()[i];
        ASSERT_TRUE(a == 0 || a == 255) << int(a);
    }
    EXPECT_GT(font->TextWidth("Hello"), 0);
}

TEST_F(PlatformFontAtlas, BadInputsFail) {
    EXPECT_FALSE(plat::common::FontAtlas::Load("/nonexistent/font.ttf", 12, true));
    EXPECT_FALSE(plat::common::FontAtlas::Load(kDejaVu, 0, true));
    EXPECT_FALSE(plat::common::FontAtlas::Load("/etc/hostname", 12, true));
    EXPECT_FALSE(plat::common::FontAtlas::Load(kDejaVu, 12, true, 1.0f, 0.0f));
    EXPECT_FALSE(plat::common::FontAtlas::Load(kDejaVu, 12, true, 1.0f, -1.0f));
    EXPECT_FALSE(plat::common::FontAtlas::Load(kDejaVu, 12, true, 1.0f, 100.0f));
}

// The glyph pictures follow the screen's pixels to a unit; the measures that place text stay those
// of the font at its size in units, so the layout is the same at every window size.
TEST_F(PlatformFontAtlas, PixelsPerUnitSizesTheBitmapsAndKeepsTheMeasures) {
    const std::string sample = "Changes require a Restart -=-= MIXR dummy \xC9t\xE9";
    for (const auto& [size, scale] : {std::pair{22, 0.52f}, {16, 0.70f}, {96, 0.64f}, {20, 1.0f}}) {
        SCOPED_TRACE(std::to_string(size) + " px at " + std::to_string(scale));
        auto units = plat::common::FontAtlas::Load(kDejaVu, size, true, scale);
        ASSERT_TRUE(units);
        EXPECT_FLOAT_EQ(units->PixelsPerUnit(), 1.0f);
        for (float ppu : {0.5f, 0.625f, 0.8f, 1.25f, 2.0f}) {
            SCOPED_TRACE(ppu);
            auto shown = plat::common::FontAtlas::Load(kDejaVu, size, true, scale, ppu);
            ASSERT_TRUE(shown);
            EXPECT_FLOAT_EQ(shown->PixelsPerUnit(), ppu);
            EXPECT_EQ(shown->TextWidth(sample), units->TextWidth(sample));
            EXPECT_EQ(shown->TextHeight(), units->TextHeight());
            EXPECT_EQ(shown->Ascender(), units->Ascender());
            for (int c = 32; c < 256; ++c)
                ASSERT_EQ(shown->Glyph(static_cast<unsigned char>(c)).advance,
                          units->Glyph(static_cast<unsigned char>(c)).advance) << c;
            // The bitmap of a large glyph is the unit one resized, give or take the pixels that
            // hinting and rounding outward add at each edge.
            const auto& big = shown->Glyph('W');
            const auto& unit = units->Glyph('W');
            EXPECT_NEAR(big.width, unit.width * ppu, 2.5);
            EXPECT_NEAR(big.height, unit.height * ppu, 2.5);
            EXPECT_NEAR(big.bearingY, unit.bearingY * ppu, 2.5);
            EXPECT_LE(big.atlasX + big.width, shown->Atlas().Width());
            EXPECT_LE(big.atlasY + big.height, shown->Atlas().Height());
        }
    }
}

}  // namespace

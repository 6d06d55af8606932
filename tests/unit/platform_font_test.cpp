#include <gtest/gtest.h>

#include <filesystem>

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
}

}  // namespace

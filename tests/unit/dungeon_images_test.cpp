// LoadGame: the self-test, the music samples and the game's six images with their frame sizes and
// flags, fresh handles every load.
#include <fstream>

#include "dungeon_fixture.h"
#include "engine/selftest.h"
#include "game/game.h"
#include "platform/draw.h"
#include "platform/pixmap.h"

namespace {

// Adds nothing to DungeonTest, so each test starts with fresh globals and the throw-away tree's
// game folder current, which is where the PNGs and the music folder below are written.
class DungeonLoadGameTest : public dungeontest::DungeonTest {};

TEST_F(DungeonLoadGameTest, LoadsTheSixImagesInOrderWithTheirFlags) {
    struct Want {
        const char* path;
        int w, h, frames, flags;
        int* handle;
    };
    const int smooth = plat::kMasked | plat::kFiltered;
    // The order is the order LoadGame must load them in. Frame counts follow from sheet size over
    // frame size: a 512 × 512 strip of 64 × 64 frames is 8 × 8 = 64, 512 × 960 in 16 × 16 is 32 ×
    // 60 = 1920, and 640 × 480 in 32 × 32 is 20 × 15 = 300.
    const Want want[] = {
        {"logo.png", 200, 100, 1, smooth, &gamelogo},
        {"bg.png", 64, 64, 64, smooth, &bga},
        {"bg2.png", 64, 64, 64, smooth, &bgb},
        {"gfx.png", 64, 64, 64, smooth, &gfx},
        {"baddiesb.png", 16, 16, 1920, plat::kMasked, &bgfx},
        {"furniture.png", 32, 32, 300, smooth, &fgfx},
    };
    ASSERT_TRUE(plat::SavePixmapPNG(plat::Pixmap(200, 100), "logo.png", 1));
    for (const char* strip : {"bg.png", "bg2.png", "gfx.png"}) ASSERT_TRUE(plat::SavePixmapPNG(plat::Pixmap(512, 512), strip, 1));
    ASSERT_TRUE(plat::SavePixmapPNG(plat::Pixmap(512, 960), "baddiesb.png", 1));
    ASSERT_TRUE(plat::SavePixmapPNG(plat::Pixmap(640, 480), "furniture.png", 1));
    std::filesystem::create_directories("music");
    std::ofstream("music/d1-1.wav") << "sample";

    // Two loads: on the first the saved old handles are whatever the fresh globals hold, and on
    // the second they are the first load's, so the inequality checks that a reload replaces every
    // handle.
    for (int load = 0; load < 2; ++load) {
        const size_t before = plat::test::LoadedImages().size();
        std::vector<int> old;
        for (const Want& w : want) old.push_back(*w.handle);
        const size_t soundsBefore = plat::test::LoadedSounds().size();
        // Cleared so that a nonzero value afterwards shows the self-test ran during this load.
        UseFPS = 0;
        EXPECT_EQ(LoadGame(), 0);
        // Every load runs the self-test and reloads the music samples as well.
        EXPECT_NE(UseFPS, 0);
        ASSERT_GT(plat::test::LoadedSounds().size(), soundsBefore);
        EXPECT_EQ(plat::test::LoadedSounds()[soundsBefore].path, "music/d1-1.wav");
        const auto& loaded = plat::test::LoadedImages();
        // Exactly six images are appended after those recorded before this load, in table order.
        ASSERT_EQ(loaded.size(), before + 6);
        for (size_t k = 0; k < 6; ++k) {
            const auto& img = loaded[before + k];
            EXPECT_EQ(img.path, want[k].path);
            EXPECT_EQ(img.frameWidth, want[k].w) << img.path;
            EXPECT_EQ(img.frameHeight, want[k].h) << img.path;
            EXPECT_EQ(img.frames, want[k].frames) << img.path;
            EXPECT_EQ(img.flags, want[k].flags) << img.path;
            EXPECT_EQ(*want[k].handle, img.handle);
            EXPECT_NE(img.handle, 0);
            EXPECT_NE(img.handle, old[k]);  // a reload never hands back an old handle
        }
    }
}

// No files are written here, yet LoadGame still returns 0; only the handles show that the images
// did not load.
TEST_F(DungeonLoadGameTest, MissingImagesLeaveHandleZero) {
    EXPECT_EQ(LoadGame(), 0);
    EXPECT_EQ(gamelogo, 0);
    EXPECT_EQ(fgfx, 0);
}

}  // namespace

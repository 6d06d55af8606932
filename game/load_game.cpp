// The game's part of every display load: the engine self-test, the music samples and the images.
#include "audio/music.h"
#include "engine/identity.h"
#include "engine/selftest.h"
#include "engine/startup_problems.h"
#include "game/game.h"
#include "game/images.h"
#include "platform/draw.h"

int gamelogo, bga, bgb, gfx, bgfx, fgfx;

namespace {

// Every load gives a fresh handle; the image it replaces is no longer drawn.
void Replace(int& image, int fresh) {
    if (image != 0) plat::FreeImage(image);
    image = fresh;
}

}  // namespace

int LoadGame() {
    AimFor(60, 4);
    ZovM_Load();
    const int smooth = plat::kMasked | plat::kFiltered;
    Replace(gamelogo, plat::LoadImage("logo.png", smooth));
    Replace(bga, plat::LoadAnimImage("bg.png", 64, 64, 0, 64, smooth));
    Replace(bgb, plat::LoadAnimImage("bg2.png", 64, 64, 0, 64, smooth));
    Replace(gfx, plat::LoadAnimImage("gfx.png", 64, 64, 0, 64, smooth));
    Replace(bgfx, plat::LoadAnimImage("baddiesb.png", 16, 16, 0, 1920, plat::kMasked));
    Replace(fgfx, plat::LoadAnimImage("furniture.png", 32, 32, 0, 300, smooth));
    for (const auto& [handle, file] : {std::pair{gamelogo, "logo.png"}, {bga, "bg.png"}, {bgb, "bg2.png"},
                                        {gfx, "gfx.png"}, {bgfx, "baddiesb.png"}, {fgfx, "furniture.png"}})
        LogIfNotLoaded(handle, GameFolder(GameWeek) + file);
    return 0;
}

// The game's part of every display load: the engine self-test, the music samples and the images.
#include "audio/music.h"
#include "engine/asset_slots.h"
#include "engine/identity.h"
#include "engine/selftest.h"
#include "engine/startup_problems.h"
#include "game/game.h"
#include "game/images.h"
#include "platform/draw.h"

// A handle of 0 means no image, as set by ResetGameImageGlobals.
int gamelogo, bga, bgb, gfx, bgfx, fgfx;

int LoadGame() {
    AimFor(60, 4);
    ZovM_Load();
    LoadGameImages();
    return 0;
}

void LoadGameImages() {
    // Every sheet is masked and filtered except baddiesb.png, which is only masked.
    const int smooth = plat::kMasked | plat::kFiltered;
    ReplaceImage(gamelogo, plat::LoadImage("logo.png", smooth));
    ReplaceImage(bga, plat::LoadAnimImage("bg.png", 64, 64, 0, 64, smooth));
    ReplaceImage(bgb, plat::LoadAnimImage("bg2.png", 64, 64, 0, 64, smooth));
    ReplaceImage(gfx, plat::LoadAnimImage("gfx.png", 64, 64, 0, 64, smooth));
    ReplaceImage(bgfx, plat::LoadAnimImage("baddiesb.png", 16, 16, 0, 1920, plat::kMasked));
    ReplaceImage(fgfx, plat::LoadAnimImage("furniture.png", 32, 32, 0, 300, smooth));
    // Runs after every load, so each handle in the list holds its image's replaced value. A
    // failure is logged with the file's path in the game's folder.
    for (const auto& [handle, file] : {std::pair{gamelogo, "logo.png"}, {bga, "bg.png"}, {bgb, "bg2.png"},
                                        {gfx, "gfx.png"}, {bgfx, "baddiesb.png"}, {fgfx, "furniture.png"}})
        LogIfNotLoaded(handle, GameFolder(GameWeek) + file);
}

// Only zeroes the handles; images already loaded stay allocated.
void ResetGameImageGlobals() { gamelogo = bga = bgb = gfx = bgfx = fgfx = 0; }

// The frame of a run in its order, and the steps that belong to no single feature: the background,
// the latch release, and the death and level-up tests.
#include "audio/sfx.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "game/images.h"
#include "game/popups.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/sfx_ids.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace {

// Each level-up raises the experience needed for the next level by this step: pnext 100 becomes
// 125, then 150.
constexpr int kLevelStep = 25;

}  // namespace

// FireStep runs before WeaponBar, so a shot uses the weapon values WeaponBar derived in the frame
// before.
void RunFrame() {
    BackgroundStep();
    CameraGlide();
    MapStep();
    FurnitureStep();
    MonsterStep();
    BulletStep();
    Blend(1);
    SetRot(0);
    FillSlots();
    SpeedAndFloorClick();
    FireStep();
    PlayerStep();
    TargetArrow();
    ReleaseLatches();
    Minimap();
    HudBar();
    WeaponBar();
    HudLabels();
    LevelText();
    DeathTest();
    HealthText();
    LevelUpTest();
    CardBar();
    PopupScreens();
    ParticleStep();
}

void BackgroundStep() {
    CLS3d(1);
    AddGradient();
    ColorHSL(static_cast<int>(bghue), 200, 30);
    int r = 0, g = 0, b = 0;
    plat::GetColor(r, g, b);
    // The hue's colour, scaled so that a channel of 250 gives 1.0 and 125 gives 0.5.
    AimGradR = r / 250.0f;
    AimGradG = g / 250.0f;
    AimGradB = b / 250.0f;
    // At 0.1 a frame the hue wraps at 256, one full cycle every 2560 frames.
    bghue += 0.1f;
    if (bghue >= 256) bghue -= 256;
}

void ReleaseLatches() {
    ResetDraw();
    const bool b1 = plat::MouseDown(1), b2 = plat::MouseDown(2);
    if (!b1) mlatch = 0;
    // Holding the switch key keeps swlatch set, so a held key switches only once.
    if (!b1 && !PlayKey(ActSwitch, 1)) swlatch = 0;
    if (!b1) wblatch = 0;
    if (!b2) firelatch = 0;
}

void DeathTest() {
    if (phealth > 0) return;
    phealth = 0;
    runend = 1;
}

void LevelUpTest() {
    // No level-up while a pop-up is open, and the surplus carries over: pexp 130 with pnext 100
    // gives pexp 30 and pnext 125, at most one level a frame.
    if (pexp < pnext || Card[6] != 0) return;
    Card[6] = 4;
    PlaySFX(SfxLevelUp, 1, 1, 0);
    pexp -= pnext;
    pnext += kLevelStep;
    plevel += 1;
}

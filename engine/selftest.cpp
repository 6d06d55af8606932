// The engine self-test: after every display change it finds how many sprites this machine draws
// per frame while still holding the frame rate, and sets the drawing budgets from that.
#include "engine/selftest.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/settings.h"
#include "platform/draw.h"
#include "platform/random.h"

int UseFPS = 0;

namespace {

// The band background with both logos; e places the logos along their slide (1 = at rest).
void DrawTestBackdrop(float e) {
    CLS3d(1);
    ResetDraw();
    AddGradient();
    SetSize(1.5f, 1.5f);
    const float w = static_cast<float>(VScrw);
    const float h = static_cast<float>(VScrh);
    plat::DrawImage(logo, w * 0.3f * e, h * 0.3f);
    plat::DrawImage(VanLogo, w - w * 0.3f * e, h - h * 0.3f);
    SetSize(1.0f, 1.0f);
}

}  // namespace

int AimFor(int fps_, int size) {
    DebugMode = 0;
    if (Options[7] == 1) fps_ = 30;
    UseFPS = fps_;

    DrawMax[1] = 500;
    DrawMax[2] = 0;
    DrawMax[3] = 250;
    int best = 0;

    Debug("Starting Engine Test");
    Debug("Aiming for " + std::to_string(fps_) + "," + std::to_string(size));

    for (int n = 500; n <= 15000; n += 500) {
        float e = static_cast<float>(n) / 500.0f / 15.0f - 1.0f;
        if (e < -1.0f) e = -1.0f;
        if (e > 1.0f) e = 1.0f;
        DrawTestBackdrop(e);
        fps(60, 0, 0);
    }

    const float scale = static_cast<float>(size);
    for (int n = 500; n <= 20000; n += 500) {
        for (int frame = 0; frame < 8; ++frame) {
            DrawTestBackdrop(1.0f);
            // Drawn straight through the platform: the budgets are what is being measured.
            for (int i = 0; i <= n; ++i) {
                SetRot(static_cast<float>(plat::Rand(1, 360)));
                SetCol(0, 0, 0, 0);
                SetSize(scale, scale);
                const int x = plat::Rand(1, VScrw);
                const int y = plat::Rand(1, VScrh);
                plat::DrawImage(CommonIcons, static_cast<float>(x), static_cast<float>(y), 0);
            }
            fps(250, 0, 0);
        }
        const int t = fps_ - 2;
        if (FramesPerSec >= t && n > 500) best = n;
        if (FramesPerSec <= t && n > 500) n = 20000;
    }

    Debug("Test Complete");

    // The factors are 32-bit floats widened to double, so 1500 gives 1049 and 20000 gives 13999.
    const double mainFactor = static_cast<double>(0.7f);
    const double particleFactor = static_cast<double>(0.3f);
    DrawMax[1] = static_cast<int>(best * mainFactor);
    DrawMax[2] = 0;
    DrawMax[3] = static_cast<int>(best * particleFactor);

    Debug("");
    Debug("Engine Test Results");
    Debug("");
    Debug("\tMaximum Sprites Allowed for " + std::to_string(fps_) + " Frames Per Second");
    Debug("\tMain sprites : " + std::to_string(DrawMax[1]));
    Debug("\tGlowy Sprites : " + std::to_string(DrawMax[2]));
    Debug("\tParticles : " + std::to_string(DrawMax[3]));
    Debug("");

    if (DrawMax[1] < 1000) {
        DrawMax[1] = 1000;
        UseFPS = 30;
        Options[7] = 1;
    }
    if (DrawMax[3] < 250) DrawMax[3] = 250;
    DrawMax[2] = 100;

    if (UseFPS == 30) Debug("Settings Overwritten, Set to Default Lower Limits at 30fps.");
    Debug("");
    DebugMode = 0;
    return 0;
}

void ResetSelfTestGlobals() { UseFPS = 0; }

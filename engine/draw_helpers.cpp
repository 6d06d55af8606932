/*
 * Wraps the platform's draw state (scale, rotation, colour, alpha and blend) in small helpers, and
 * keeps per-frame sprite budgets. Each budgeted draw takes one slot of DrawCount[category] against
 * DrawMax[category], and CLS3d zeroes counters 1-10 when a frame starts. Callers give an image's
 * top-left corner, and drawimg and GlowImg pass its scaled centre to plat::DrawImage. AddGradient
 * moves the band colours toward their aims on each call and then paints the bands.
 */
#include "engine/draw_helpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/display.h"
#include "engine/frame.h"
#include "engine/settings.h"
#include "engine/strings.h"
#include "platform/draw.h"
#include "platform/text.h"

// Valid categories are 0-19; a budget left at 0, its reset value, drops every sprite of that
// category.
int DrawMax[20];
int DrawCount[20];
float GradR = 1.0f, GradG = 0.0f, GradB = 0.2f;
float AimGradR = 1.0f, AimGradG = 0.0f, AimGradB = 0.2f;

namespace {

constexpr int kCategories = 20;

// In slow-system mode every second frame is never shown, so no budgeted sprite is drawn on it.
bool SkippedFrame() { return Options[7] == 1 && SkipDraw == 1; }

// Counts one sprite against the budget of its category; false when it must be dropped.
bool TakeBudget(int category) {
    if (category < 0 || category >= kCategories) return false;
    if (DrawCount[category] >= DrawMax[category]) return false;
    ++DrawCount[category];
    return true;
}

// Each call closes one sixteenth of the remaining gap, so 1.0 aiming at 0.0 becomes 0.9375, then
// about 0.879; the value never lands exactly, and SnapOnto finishes the move once it is within
// 0.005.
void EaseToward(float& shown, float aim) { shown = shown - (shown - aim) / 16.0f; }
void SnapOnto(float& shown, float aim) {
    if (std::fabs(shown - aim) < 0.005f) shown = aim;
}

}  // namespace

// An alignment of 0 keeps left or top, 1 centres and 2 ends at the point: text 100 wide with
// alignX 1 at x 400 starts at 350.
int Text(int x, int y, const std::string& text, int alignX, int alignY) {
    // Aligned by the unscaled size: scale and rotation then apply about (x, y).
    const int w = plat::TextWidth(text);
    const int h = plat::TextHeight(text);
    if (alignX == 1) x -= w / 2;
    if (alignX == 2) x -= w;
    if (alignY == 1) y -= h / 2;
    if (alignY == 2) y -= h;
    plat::DrawText(text, static_cast<float>(x), static_cast<float>(y));
    return 0;
}

void SetSize(float sx, float sy) {
    // kNoScaleY is the default for sy, so SetSize(2) scales both axes by 2.
    if (sy == kNoScaleY) sy = sx;
    plat::SetScale(sx, sy);
}

void SetRot(float angle) { plat::SetRotation(angle); }

void ResetDraw() {
    plat::SetRotation(0);
    plat::SetScale(1, 1);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
    Blend(1);
}

void Blend(int mode) {
    // A mode outside 0-3 leaves the current blend unchanged.
    if (mode < 0 || mode > 3) return;
    plat::SetBlend(static_cast<plat::BlendMode>(mode));
}

void SetCol(float r, float g, float b, float alpha) {
    // Each channel is clamped to 0-255 and truncated; alpha is changed only when passed, so
    // SetCol(r, g, b) keeps the current alpha.
    plat::SetColor(static_cast<int>(LimitF(r, 0, 255)), static_cast<int>(LimitF(g, 0, 255)),
                   static_cast<int>(LimitF(b, 0, 255)));
    if (alpha != kNoAlpha) plat::SetAlpha(LimitF(alpha, 0, 1));
}

int drawimg(int image, int x, int y, int frame, int category) {
    if (SkippedFrame() || !TakeBudget(category)) return 0;
    float sx = 1, sy = 1;
    // With scale 2 and a 32-pixel-wide image the centre is x + 32, so the corner stays at x at any
    // scale.
    plat::GetScale(sx, sy);
    plat::DrawImage(image, x + plat::ImageWidth(image) * sx / 2, y + plat::ImageHeight(image) * sy / 2,
                    frame);
    return 0;
}

// The sprite counts against category 1 and the glow against category 2 separately, so one can draw
// when the other's budget is spent; scale, alpha and blend are read first and restored at the end.
int GlowImg(int image, int x, int y, int frame, int glowImage, float glowScale, float glowAlpha) {
    if (SkippedFrame()) return 0;
    float sx = 1, sy = 1;
    plat::GetScale(sx, sy);
    const float alpha = plat::GetAlpha();
    const plat::BlendMode blend = plat::GetBlend();
    // The glow is centred on the main sprite, whatever size the glow image has.
    const float cx = x + plat::ImageWidth(image) * sx / 2;
    const float cy = y + plat::ImageHeight(image) * sy / 2;

    if (TakeBudget(1)) plat::DrawImage(image, cx, cy, frame);

    // The glow's scale and alpha multiply the caller's current ones; a glowImage of 0 draws the
    // sprite itself again.
    plat::SetScale(sx * glowScale, sy * glowScale);
    plat::SetAlpha(alpha * glowAlpha);
    Blend(3);
    if (TakeBudget(2)) plat::DrawImage(glowImage == 0 ? image : glowImage, cx, cy, frame);

    plat::SetScale(sx, sy);
    plat::SetAlpha(alpha);
    plat::SetBlend(blend);
    return 0;
}

int GlowImage(int image, int x, int y, int frame, int glowImage, float glowScale, float glowAlpha) {
    return GlowImg(image, x, y, frame, glowImage, glowScale, glowAlpha);
}

void CLS3d(int clear) {
    if (clear == 1) {
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
    }
    // Only counters 1-10 are cleared here.
    for (int i = 1; i <= 10; ++i) DrawCount[i] = 0;
}

void UseFont(int family, int size) {
    // Out-of-range values fall back to family 1 and size 0; family f and size s read
    // Fontb[(f-1)*10+s], so family 2 size 5 is Fontb[15].
    if (family < 1 || family > 3) family = 1;
    if (size < 0 || size > 8) size = 0;
    plat::SetImageFont(Fontb[(family - 1) * 10 + size]);
}

void AddGradient() {
    ResetDraw();
    EaseToward(GradR, AimGradR);
    EaseToward(GradG, AimGradG);
    EaseToward(GradB, AimGradB);
    SnapOnto(GradR, AimGradR);
    SnapOnto(GradG, AimGradG);
    SnapOnto(GradB, AimGradB);
    SetRot(-45);
    for (int i = 0; i <= VScrh; i += 10) {
        // Brightness rises by one per band from 26: at i = 100 the red is 36 × GradR.
        const float f = static_cast<float>(26 + i / 10);
        SetCol(f * GradR, f * GradG, f * GradB);
        plat::DrawRect(-100, static_cast<float>(3 * i), static_cast<float>(VScrw + 1800), 30);
    }
    ResetDraw();
}

// With every DrawMax at 0, drawimg and GlowImg draw nothing until the budgets are set again.
void ResetDrawGlobals() {
    std::fill(std::begin(DrawMax), std::end(DrawMax), 0);
    std::fill(std::begin(DrawCount), std::end(DrawCount), 0);
    GradR = AimGradR = 1.0f;
    GradG = AimGradG = 0.0f;
    GradB = AimGradB = 0.2f;
}

// HSL to RGB in 32-bit floats with the rounded constants the game's colours were tuned with;
// a channel that lands on a whole number may come out one lower than exact arithmetic gives.
#include "game/images.h"

#include "platform/draw.h"

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace {

float Channel(float p, float q, float t) {
    if (t < 0.1666f) return p + (q - p) * 6.0f * t;
    if (t < 0.5f) return q;
    if (t < 0.6666f) return p + (q - p) * (0.6666f - t) * 6.0f;
    return p;
}

}  // namespace

HslColour HslToRgb(int hue, int saturation, int lightness) {
    float h = static_cast<float>(hue);
    if (h < 0) h += 256;
    if (h > 255) h -= 256;
    const float H = h / 255.0f;
    const float S = static_cast<float>(saturation) / 255.0f;
    const float L = static_cast<float>(lightness) / 255.0f;
    const float q = L < 0.5f ? L * (1.0f + S) : L + S - L * S;
    const float p = 2.0f * L - q;
    float tR = H + 0.3333f;
    if (tR > 1.0f) tR -= 1.0f;
    const float tG = H;
    float tB = H - 0.3333f;
    if (tB < 0.0f) tB += 1.0f;
    return {static_cast<int>(255.0f * Channel(p, q, tR)), static_cast<int>(255.0f * Channel(p, q, tG)),
            static_cast<int>(255.0f * Channel(p, q, tB))};
}

int ColorHSL(int hue, int saturation, int lightness) {
    const HslColour c = HslToRgb(hue, saturation, lightness);
    plat::SetColor(c.r, c.g, c.b);
    return 0;
}

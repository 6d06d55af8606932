/*
 * Sound buffers are plain float vectors at kRate samples per second, built by generating, shaping,
 * mixing and then scaling. Tone and NoiseBuf create buffers. Envelope, the filters and FadeOut
 * change them in place. MixIn adds one buffer into another at a time offset, growing the target,
 * and Normalize sets the final peak.
 */
#include "tools/synth.h"

#include <algorithm>
#include <cmath>

namespace syn {

namespace {
constexpr float kPi = 3.14159265358979f;
// Truncates and clamps negatives to zero, e.g. 0.5 s gives 11025 samples.
size_t Len(float seconds) { return (size_t)std::max(0.0f, seconds * kRate); }
}  // namespace

Buf Silence(float seconds) { return Buf(Len(seconds), 0.0f); }

Buf Tone(Wave w, float f0, float f1, float seconds, float volume) {
    Buf b(Len(seconds));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // Runs from 0 at the first sample to 1 at the last, so the last sample sits exactly at f1;
        // a one-sample buffer stays at f0.
        float t = b.size() > 1 ? (float)i / (b.size() - 1) : 0;
        // Exponential glide: halfway through, 150 to 48 Hz is at their geometric mean, about 84.9
        // Hz.
        double f = f0 * std::pow(f1 / f0, t);
        // Accumulating phase instead of computing f*time keeps the wave continuous while the
        // frequency moves.
        phase += f / kRate;
        double p = phase - std::floor(phase);
        float v = 0;
        switch (w) {
            case Wave::Sine: v = (float)std::sin(2 * kPi * p); break;
            case Wave::Square: v = p < 0.5 ? 0.7f : -0.7f; break;
            case Wave::Saw: v = (float)(2 * p - 1) * 0.8f; break;
            case Wave::Triangle: v = (float)(p < 0.5 ? 4 * p - 1 : 3 - 4 * p); break;
        }
        b[i] = v * volume;
    }
    return b;
}

Buf NoiseBuf(art::Rng& rng, float seconds, float volume) {
    Buf b(Len(seconds));
    for (float& s : b) s = rng.Float(-1, 1) * volume;
    return b;
}

void Envelope(Buf& b, float attack, float decay) {
    size_t a = Len(attack);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = (float)i / kRate;
        // Linear rise over the attack samples (0.001 s gives 22), then decay timed from the end of
        // the attack; after one decay constant the gain is about 0.37.
        float g = i < a ? (float)i / a : std::exp(-(t - attack) / decay);
        b[i] *= g;
    }
    // A 5 ms tail fade so every shaped sound ends at zero.
    FadeOut(b, 0.005f);
}

void FadeOut(Buf& b, float seconds) {
    size_t n = std::min(b.size(), Len(seconds));
    // Counts back from the end, so the last sample is multiplied by 0.
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= (float)i / n;
}

void LowPass(Buf& b, float cutoffHz) {
    // One-pole smoothing coefficient; 1000 Hz gives k of about 0.248. The state starts at zero on
    // each call.
    float k = 1 - std::exp(-2 * kPi * cutoffHz / kRate);
    float y = 0;
    for (float& s : b) s = y += k * (s - y);
}

void HighPass(Buf& b, float cutoffHz) {
    // High pass is the input minus its own low-passed copy.
    Buf low = b;
    LowPass(low, cutoffHz);
    for (size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
}

void MixIn(Buf& dst, const Buf& src, float at, float gain) {
    size_t o = Len(at);
    // Grows dst with zeros and never shrinks it.
    if (dst.size() < o + src.size()) dst.resize(o + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[o + i] += src[i] * gain;
}

void Normalize(Buf& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    // An all-zero buffer is left as it is.
    if (m > 0)
        for (float& s : b) s *= peak / m;
}

// Equal temperament from C4 at 261.6256 Hz; NoteHz(7) is about 392.0 Hz.
float NoteHz(int semitonesFromC4) { return 261.6256f * std::pow(2.0f, semitonesFromC4 / 12.0f); }

}  // namespace syn

// Sound building blocks for the effects and instrument samples: oscillators, envelopes, noise and a
// one-pole filter, all on float buffers at one sample rate.
#pragma once
#include <vector>

#include "tools/draw.h"

namespace syn {

constexpr int kRate = 22050;

using Buf = std::vector<float>;

Buf Silence(float seconds);
// Phase-continuous tone whose frequency glides exponentially from f0 to f1.
enum class Wave { Sine, Square, Saw, Triangle };
Buf Tone(Wave w, float f0, float f1, float seconds, float volume);
Buf NoiseBuf(art::Rng& rng, float seconds, float volume);
// Envelope: attack and exponential decay with the given time constant; applied in place.
void Envelope(Buf& b, float attack, float decay);
void FadeOut(Buf& b, float seconds);
void LowPass(Buf& b, float cutoffHz);
void HighPass(Buf& b, float cutoffHz);
// Adds src into dst starting at the given time, growing dst as needed.
void MixIn(Buf& dst, const Buf& src, float at, float gain = 1.0f);
// Scales the loudest sample to peak.
void Normalize(Buf& b, float peak);
float NoteHz(int semitonesFromC4);

}  // namespace syn

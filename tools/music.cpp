// Instrument samples of the music generator. The pitched ones sound C at playback rate 1.0, the
// note of key "q": bass two octaves below middle C, accompaniment one below, lead at middle C.
#include <cmath>

#include "tools/assets.h"
#include "tools/synth.h"

using namespace syn;

namespace gen {

namespace {

// A sine glide from f0 to f1 with a 1 ms attack and an exponential decay; Kick(150, 48, ...) falls
// about 1.6 octaves.
Buf Kick(float f0, float f1, float len, float decay) {
    Buf b = Tone(Wave::Sine, f0, f1, len, 1.0f);
    Envelope(b, 0.001f, decay);
    return b;
}

// HighPass runs before LowPass, and a cutoff of zero or below skips that filter. "low" feeds
// LowPass and "high" feeds HighPass, so NoiseHit(12, 0.25f, 7000, 900, ...) keeps roughly 900 to
// 7000 Hz.
Buf NoiseHit(uint64_t seed, float len, float low, float high, float decay) {
    art::Rng rng(seed);
    Buf n = NoiseBuf(rng, len, 1.0f);
    if (high > 0) HighPass(n, high);
    if (low > 0) LowPass(n, low);
    Envelope(n, 0.001f, decay);
    return n;
}

// kit 1 selects the first switch and any other kit the second; n values 1 to 7 pick a sound, and
// any other n takes the default case.
Buf Drum(int kit, int n) {
    Buf b;
    if (kit == 1) {  // a played kit
        switch (n) {
            case 1: b = Kick(150, 48, 0.35f, 0.09f); break;
            case 2:
                b = NoiseHit(12, 0.25f, 7000, 900, 0.06f);
                // Adds a quieter tonal body, at gain 0.6, under the noise from time 0.
                MixIn(b, Kick(220, 180, 0.12f, 0.04f), 0, 0.6f);
                break;
            case 3: b = NoiseHit(13, 0.06f, 0, 7000, 0.012f); break;
            case 4: b = NoiseHit(14, 0.35f, 0, 6000, 0.1f); break;
            case 5: b = Kick(120, 80, 0.4f, 0.12f); break;
            case 6: b = Kick(200, 140, 0.3f, 0.09f); break;
            case 7:
                // b starts empty and MixIn grows it: three bursts at 0, 12 and 24 ms, giving 0.144
                // s in all.
                for (int i = 0; i < 3; ++i) MixIn(b, NoiseHit(17 + i, 0.12f, 5000, 1000, 0.015f), i * 0.012f);
                break;
            default: b = NoiseHit(18, 1.0f, 9000, 3000, 0.35f); break;
        }
    } else {  // an electronic kit
        switch (n) {
            case 1: b = Kick(90, 40, 0.6f, 0.2f); break;
            // The comma operator assigns and then shapes in one statement.
            case 2: b = Tone(Wave::Square, 1700, 1500, 0.03f, 0.8f), Envelope(b, 0.0005f, 0.008f); break;
            case 3: b = NoiseHit(23, 0.09f, 9000, 4000, 0.025f); break;
            case 4:
                b = Tone(Wave::Square, 540, 540, 0.25f, 0.5f);
                // Two square tones at 540 and 800 Hz summed, then softened by the 3000 Hz low
                // pass.
                MixIn(b, Tone(Wave::Square, 800, 800, 0.25f, 0.5f), 0);
                LowPass(b, 3000);
                Envelope(b, 0.001f, 0.05f);
                break;
            case 5: b = Tone(Wave::Saw, 1200, 80, 0.2f, 0.8f), Envelope(b, 0.001f, 0.06f); break;
            case 6: b = Tone(Wave::Triangle, 660, 500, 0.12f, 1.0f), Envelope(b, 0.001f, 0.03f); break;
            case 7:
                b = NoiseHit(27, 0.3f, 4000, 400, 0.07f);
                MixIn(b, Tone(Wave::Triangle, 190, 150, 0.15f, 0.8f), 0);
                break;
            default:
                b = NoiseHit(28, 0.8f, 0, 5000, 0.3f);
                MixIn(b, Tone(Wave::Sine, 3100, 3100, 0.8f, 0.15f), 0);
                Envelope(b, 0.001f, 0.3f);
                break;
        }
    }
    // Scaling to one peak levels every drum however many layers were summed; a silent buffer stays
    // silent.
    Normalize(b, 0.9f);
    return b;
}

// A note of the given frequency with one of eight timbres: additive partials, a filter and an
// envelope. The partials are whole multiples, so the pitch stays exactly on the note.
Buf Voice(float hz, int timbre, float len, float decay, float attack) {
    Buf b;
    // timbre 1 to 7 pick a case and any other value the default.
    switch (timbre) {
        case 1: b = Tone(Wave::Sine, hz, hz, len, 1.0f); break;
        case 2: b = Tone(Wave::Square, hz, hz, len, 0.7f), LowPass(b, hz * 6); break;
        case 3: b = Tone(Wave::Saw, hz, hz, len, 0.8f), LowPass(b, hz * 4); break;
        case 4: b = Tone(Wave::Triangle, hz, hz, len, 1.0f); break;
        case 5:
            b = Tone(Wave::Sine, hz, hz, len, 1.0f);
            MixIn(b, Tone(Wave::Sine, hz * 2, hz * 2, len, 0.5f), 0);
            MixIn(b, Tone(Wave::Sine, hz * 3, hz * 3, len, 0.25f), 0);
            break;
        case 6:
            b = Tone(Wave::Saw, hz, hz, len, 0.6f);
            // A second saw 0.4% sharp; at 65.4 Hz the two beat about 0.26 times a second.
            MixIn(b, Tone(Wave::Saw, hz * 1.004f, hz * 1.004f, len, 0.6f), 0);
            LowPass(b, hz * 8);
            break;
        case 7:
            b = Tone(Wave::Square, hz, hz, len, 0.5f);
            // Adds a sine one octave below the square.
            MixIn(b, Tone(Wave::Sine, hz / 2, hz / 2, len, 0.6f), 0);
            LowPass(b, hz * 5);
            break;
        default:
            b = Tone(Wave::Sine, hz, hz, len, 1.0f);
            MixIn(b, Tone(Wave::Sine, hz * 4, hz * 4, len, 0.3f), 0);
            MixIn(b, Tone(Wave::Sine, hz * 7, hz * 7, len, 0.1f), 0);
            break;
    }
    // Applied after mixing, so the attack and decay shape all layers together.
    Envelope(b, attack, decay);
    Normalize(b, 0.85f);
    return b;
}

}  // namespace

// Every sample uses the same kRate that the synth buffers are built at.
std::vector<uint8_t> DrumWav(int kit, int n) { return Wav(Drum(kit, n), kRate); }
// NoteHz(-24) = 261.6256 / 4, about 65.41 Hz.
std::vector<uint8_t> BassWav(int n) { return Wav(Voice(NoteHz(-24), n, 0.6f, 0.25f, 0.004f), kRate); }
std::vector<uint8_t> LeadWav(int n) { return Wav(Voice(NoteHz(0), n, 0.5f, 0.2f, 0.005f), kRate); }
// NoteHz(-12) is about 130.81 Hz, with the slowest attack and the longest decay of the three
// voices.
std::vector<uint8_t> AccompanyWav(int n) { return Wav(Voice(NoteHz(-12), n, 0.8f, 0.35f, 0.02f), kRate); }

}  // namespace gen

// The numbered sound effects of the game folder, each a short synthesised sound that fits its event.
#include <cmath>

#include "tools/assets.h"
#include "tools/synth.h"

using namespace syn;

namespace gen {

namespace {

void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(x & 255);
    v.push_back((x >> 8) & 255);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
void Tag(std::vector<uint8_t>& v, const char* t) {
    for (int i = 0; i < 4; ++i) v.push_back((uint8_t)t[i]);
}

Buf Hurt() {  // a monster touches the player: a harsh falling buzz
    art::Rng rng(2);
    Buf b = Tone(Wave::Square, 220, 70, 0.35f, 0.6f);
    Buf n = NoiseBuf(rng, 0.35f, 0.4f);
    LowPass(n, 1500);
    MixIn(b, n, 0);
    Envelope(b, 0.003f, 0.12f);
    return b;
}

Buf Collect() {  // a corpse collected for experience: two bright rising notes
    Buf b;
    Buf a = Tone(Wave::Triangle, NoteHz(16), NoteHz(16), 0.12f, 0.8f);
    Envelope(a, 0.002f, 0.05f);
    Buf c = Tone(Wave::Triangle, NoteHz(23), NoteHz(23), 0.25f, 0.8f);
    Envelope(c, 0.002f, 0.08f);
    MixIn(b, a, 0);
    MixIn(b, c, 0.07f);
    return b;
}

Buf Vanish() {  // a monster disperses: a hissing puff sweeping up
    art::Rng rng(4);
    Buf n = NoiseBuf(rng, 0.4f, 1.0f);
    HighPass(n, 800);
    Buf s = Tone(Wave::Sine, 300, 1400, 0.4f, 0.4f);
    MixIn(n, s, 0);
    Envelope(n, 0.01f, 0.1f);
    return n;
}

Buf Corpse() {  // a monster falls and stays: low thud with a wet squelch
    art::Rng rng(5);
    Buf b = Tone(Wave::Sine, 140, 45, 0.35f, 1.0f);
    Envelope(b, 0.002f, 0.1f);
    Buf n = NoiseBuf(rng, 0.15f, 0.5f);
    LowPass(n, 600);
    Envelope(n, 0.001f, 0.04f);
    MixIn(b, n, 0.01f);
    return b;
}

Buf Hit() {  // a bullet strikes: a short smack
    art::Rng rng(6);
    Buf n = NoiseBuf(rng, 0.09f, 1.0f);
    LowPass(n, 3000);
    Buf t = Tone(Wave::Square, 400, 120, 0.09f, 0.5f);
    MixIn(n, t, 0);
    Envelope(n, 0.001f, 0.025f);
    return n;
}

Buf Refused() {  // the weapon will not fire yet: two dull low beeps
    Buf b;
    for (int i = 0; i < 2; ++i) {
        Buf t = Tone(Wave::Square, 110, 100, 0.08f, 0.6f);
        LowPass(t, 900);
        Envelope(t, 0.002f, 0.05f);
        MixIn(b, t, i * 0.1f);
    }
    return b;
}

Buf Shot() {  // a shot: the classic falling zap
    Buf b = Tone(Wave::Square, 1400, 260, 0.14f, 0.5f);
    Buf s = Tone(Wave::Sine, 1800, 400, 0.14f, 0.5f);
    MixIn(b, s, 0);
    LowPass(b, 5000);
    Envelope(b, 0.001f, 0.05f);
    return b;
}

Buf Chest() {  // a chest opens: a wooden knock and a sparkle of rising bells
    art::Rng rng(9);
    Buf b = NoiseBuf(rng, 0.08f, 0.6f);
    LowPass(b, 700);
    Envelope(b, 0.001f, 0.03f);
    const int notes[] = {12, 16, 19, 24, 28};
    for (int i = 0; i < 5; ++i) {
        Buf t = Tone(Wave::Sine, NoteHz(notes[i]), NoteHz(notes[i]), 0.4f, 0.5f);
        Buf o = Tone(Wave::Sine, NoteHz(notes[i] + 12) * 1.01f, NoteHz(notes[i] + 12) * 1.01f, 0.4f, 0.15f);
        MixIn(t, o, 0);
        Envelope(t, 0.002f, 0.12f);
        MixIn(b, t, 0.06f + i * 0.055f);
    }
    return b;
}

Buf Click() {  // the click of every screen
    Buf b = Tone(Wave::Sine, 1800, 900, 0.04f, 1.0f);
    Envelope(b, 0.0005f, 0.01f);
    return b;
}

Buf LevelUp() {  // a level gained: a rising major fanfare
    Buf b;
    const int notes[] = {0, 4, 7, 12, 16, 19, 24};
    for (int i = 0; i < 7; ++i) {
        float f = NoteHz(notes[i]);
        Buf t = Tone(Wave::Square, f, f, i == 6 ? 0.6f : 0.15f, 0.3f);
        Buf s = Tone(Wave::Triangle, f * 2, f * 2, i == 6 ? 0.6f : 0.15f, 0.3f);
        MixIn(t, s, 0);
        LowPass(t, 4000);
        Envelope(t, 0.003f, i == 6 ? 0.25f : 0.08f);
        MixIn(b, t, i * 0.07f);
    }
    return b;
}

Buf MenuBlip() {  // title-screen tabs and modes; played at several rates
    Buf b = Tone(Wave::Triangle, 880, 880, 0.09f, 0.8f);
    Buf h = Tone(Wave::Sine, 1760, 1760, 0.09f, 0.3f);
    MixIn(b, h, 0);
    Envelope(b, 0.002f, 0.03f);
    return b;
}

Buf TypeBlip() {  // online text fields: a soft two-tone chirp
    Buf b = Tone(Wave::Sine, 600, 600, 0.05f, 0.7f);
    Envelope(b, 0.002f, 0.02f);
    Buf c = Tone(Wave::Sine, 900, 900, 0.06f, 0.7f);
    Envelope(c, 0.002f, 0.02f);
    MixIn(b, c, 0.045f);
    return b;
}

}  // namespace

std::vector<uint8_t> Wav(const std::vector<float>& samples, int rate) {
    std::vector<uint8_t> v;
    uint32_t data = (uint32_t)samples.size() * 2;
    Tag(v, "RIFF");
    Put32(v, 36 + data);
    Tag(v, "WAVE");
    Tag(v, "fmt ");
    Put32(v, 16);
    Put16(v, 1);  // PCM
    Put16(v, 1);  // mono
    Put32(v, (uint32_t)rate);
    Put32(v, (uint32_t)rate * 2);
    Put16(v, 2);
    Put16(v, 16);
    Tag(v, "data");
    Put32(v, data);
    for (float s : samples) {
        float c = s < -1 ? -1 : (s > 1 ? 1 : s);
        Put16(v, (uint16_t)(int16_t)std::lround(c * 32767.0f));
    }
    return v;
}

std::vector<int> EffectNumbers() { return {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 98, 99}; }

std::vector<uint8_t> EffectWav(int number) {
    Buf b;
    switch (number) {
        case 2: b = Hurt(); break;
        case 3: b = Collect(); break;
        case 4: b = Vanish(); break;
        case 5: b = Corpse(); break;
        case 6: b = Hit(); break;
        case 7: b = Refused(); break;
        case 8: b = Shot(); break;
        case 9: b = Chest(); break;
        case 10: b = Click(); break;
        case 11: b = LevelUp(); break;
        case 98: b = MenuBlip(); break;
        case 99: b = TypeBlip(); break;
        default: return {};
    }
    Normalize(b, 0.8f);
    return Wav(b, kRate);
}

}  // namespace gen

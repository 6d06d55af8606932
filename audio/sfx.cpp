// Sound effects on the rotating pool of channel slots, and the one dedicated music channel.
#include "audio/sfx.h"

#include <cstdint>

#include "engine/settings.h"
#include "platform/audio.h"

int Channel[260];
int LChan = 20;
int sfx[201];
int MusicChannel = 0;
std::vector<std::string> AuxDrivers;

namespace {

constexpr int kFirstEffectSlot = 20;
constexpr int kLastEffectSlot = 255;

}  // namespace

float SettingVolume(int setting, float secondDivisor) {
    const int64_t product = static_cast<int64_t>(setting) * Options[11];
    return static_cast<float>(product) / 100.0f / secondDivisor;
}

int PlaySFX(int n, float rate, float volume, float pan) {
    if (Options[12] <= 0) return 0;
    // The table holds effects 0–200 only; any other number has no sound to play.
    if (n < 0 || n > 200) return 0;
    if (sfx[n] == 0) return 0;

    ++LChan;
    if (LChan > kLastEffectSlot || LChan < kFirstEffectSlot) LChan = kFirstEffectSlot;

    // Written as "unless at least the lower limit" so that a NaN takes the lower limit.
    if (!(volume >= 0.0f)) volume = 0.0f;
    if (volume > 1.0f) volume = 1.0f;
    if (!(rate >= 0.25f)) rate = 0.25f;
    if (rate > 4.0f) rate = 4.0f;
    if (!(pan >= -1.0f)) pan = -1.0f;
    if (pan > 1.0f) pan = 1.0f;

    PlayOnSlot(LChan, sfx[n], rate, volume, pan);
    return 0;
}

void PlayOnSlot(int slotIndex, int sound, float rate, float volume, float pan) {
    if (slotIndex < 0 || slotIndex >= 260) return;
    int& slot = Channel[slotIndex];
    if (slot != 0 && plat::ChannelPlaying(slot)) {
        plat::StopChannel(slot);
        slot = 0;
    }
    if (slot == 0) slot = plat::AllocChannel();
    if (slot == 0) return;  // no audio driver: the game goes on silent

    plat::CueSound(sound, slot);
    plat::SetChannelVolume(slot, SettingVolume(Options[12]) * volume);
    plat::SetChannelPan(slot, pan);
    plat::SetChannelRate(slot, rate);
    plat::ResumeChannel(slot);
}

int PlayMusic(int sound) {
    if (Options[13] <= 0) return 0;
    if (MusicChannel != 0) {
        plat::StopChannel(MusicChannel);
        MusicChannel = 0;
    }
    MusicChannel = plat::AllocChannel();
    if (MusicChannel == 0) return 0;
    plat::CueSound(sound, MusicChannel);
    plat::SetChannelVolume(MusicChannel, SettingVolume(Options[13]));
    plat::ResumeChannel(MusicChannel);
    return 0;
}

void ResetSfxGlobals() {
    for (int& c : Channel) c = 0;
    LChan = 20;
    for (int& s : sfx) s = 0;
    MusicChannel = 0;
    AuxDrivers.clear();
}

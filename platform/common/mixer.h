// The software mixer behind the "MIXR" audio drivers: a store of decoded sounds and a set of
// channels, mixed to interleaved stereo at the output rate.
//
// Threads: every member may be called from any thread; one mutex guards the whole state, so the
// audio thread's MixFrames and the main thread's channel changes never see each other half-done.
//
// Channels: handles come from one counter and are never reused. A channel is live from
// AllocChannel until StopChannel. While it holds a sound (cued, paused or playing) it keeps a voice
// with its volume, pan, rate and read position. When the sound has played to its end the voice is
// dropped at once, sound reference included, and only the handle stays valid (one bit in a
// table): the channel then reports not playing and may be cued again, starting afresh from
// volume 1, pan 0 and rate 1. Volume, pan and rate belong to the voice, so they are set after the
// cue; given to a channel that holds no sound they are ignored. The music generator takes a fresh
// channel for every note and never stops the old ones, so a finished channel must cost next to
// nothing whatever is still said to it.
//
// Pan is a balance control, not equal-power: the far side is turned down linearly and the near
// side keeps full volume (left gain = min(1, 1 − pan), right gain = min(1, 1 + pan)), so a centred
// sound plays at its full volume, as most sound effects are meant to.
//
// Rate is a speed factor; the read step per output frame is rate × the sound's own rate / the
// output rate, with linear interpolation between neighbouring frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/common/sound_decode.h"
#include "platform/handles.h"

namespace plat {

class Mixer {
public:
    explicit Mixer(int outputRate = 44100);

    void SetOutputRate(int rate);  // ignored unless positive

    // Sounds. AddSound answers 0 for a sound of no use (no valid rate or channel count).
    // A sound freed while a channel plays it keeps playing to its end on that channel.
    Handle AddSound(DecodedSound sound);
    void FreeSound(Handle sound);
    std::shared_ptr<const DecodedSound> Sound(Handle sound) const;

    Handle AllocChannel();
    bool IsChannel(Handle channel) const;  // allocated and not yet stopped
    // Attaches the sound at its start, paused; a sound already on the channel is replaced.
    // Unknown sounds or channels are ignored.
    void Cue(Handle sound, Handle channel);
    void SetVolume(Handle channel, float volume);  // clamped to 0..1
    void SetPan(Handle channel, float pan);        // clamped to −1..+1
    void SetRate(Handle channel, float rate);      // clamped to kMinRate..kMaxRate
    void Resume(Handle channel);
    void Stop(Handle channel);  // stops and releases: the handle is dead from here on
    bool Playing(Handle channel) const;
    // Silences every channel as if its sound had ended (handles stay valid); used when the output
    // device changes.
    void DropAllVoices();

    // Channels that hold a voice, i.e. that cost mixing resources.
    size_t VoiceCount() const;

    // Mixes `frames` stereo frames (left, right, ...) of every playing channel into `out`,
    // replacing its contents, and advances the channels. Called on the audio thread.
    void MixFrames(float* out, int frames);
    void MixFrames(int16_t* out, int frames);

    static constexpr float kMinRate = 1.0f / 256;
    static constexpr float kMaxRate = 256.0f;

private:
    struct Voice {
        std::shared_ptr<const DecodedSound> sound;  // null until cued
        double position = 0;  // in the sound's frames
        float volume = 1;
        float pan = 0;
        float rate = 1;
        bool paused = true;
    };

    bool LiveLocked(Handle channel) const;
    Voice* VoiceFor(Handle channel);  // the channel's voice, null when it holds no sound
    // Mixes one voice; false once its sound has ended.
    bool MixVoice(Voice& v, float* out, int frames);

    mutable std::mutex mutex_;
    int outputRate_;
    Handle nextSound_ = 1;
    Handle nextChannel_ = 1;
    std::unordered_map<Handle, std::shared_ptr<const DecodedSound>> sounds_;
    std::unordered_map<Handle, Voice> voices_;
    std::vector<bool> stopped_;  // by channel handle; the only per-channel cost of a finished channel
};

}  // namespace plat

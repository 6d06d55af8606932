// The "OpenAL" audio driver: OpenAL Soft with one source per playing channel and one buffer per
// sound, uploaded from the mixer's sound store the first time the sound is cued.
// Channel handles come from the mixer (the one handle authority); this class only maps them to
// sources. Pan places a mono sound on a half circle in front of the listener (OpenAL's own
// panning law); stereo sounds keep their own stereo image. As with the mixer, volume, pan and
// rate are given after the cue and ignored on a channel that holds no sound. Main thread only.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/common/sound_decode.h"
#include "platform/handles.h"

namespace plat::openal {

// True when OpenAL Soft can open its default device (probed by opening and closing it).
bool CanOpenDevice();

class Output {
public:
    Output() = default;
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool Open();
    void Close();
    bool IsOpen() const { return device_ != nullptr; }

    void Cue(Handle channel, Handle sound, const std::shared_ptr<const DecodedSound>& data);
    void SetVolume(Handle channel, float volume);
    void SetPan(Handle channel, float pan);
    void SetRate(Handle channel, float rate);
    void Resume(Handle channel);
    void Stop(Handle channel);
    bool Playing(Handle channel);
    void FreeSound(Handle sound);

private:
    struct Channel {
        unsigned source = 0;
        float volume = 1;
        float pan = 0;
        float rate = 1;
    };

    // Hands the sources of channels whose sound has ended back to the pool, so a finished channel
    // holds no source; such a channel then keeps no entry at all.
    void ReclaimFinished();
    void Release(Channel& c);
    unsigned TakeSource();
    unsigned BufferFor(Handle sound, const DecodedSound& data);
    void ApplySettings(const Channel& c);
    void RetryDeletions();

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::unordered_map<Handle, Channel> channels_;
    std::unordered_map<Handle, unsigned> buffers_;
    std::vector<unsigned> freeSources_;
    std::vector<unsigned> pendingBuffers_;  // freed sounds whose buffer a source still held
};

}  // namespace plat::openal

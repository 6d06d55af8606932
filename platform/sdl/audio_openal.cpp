/*
 * Plays the mixer's channels through OpenAL Soft's default device. Each channel handle maps to a
 * source taken from a pool, and each sound's samples are uploaded once into a buffer that later
 * cues reuse. Channels whose source has stopped are dropped lazily, when Cue, Playing or Stop
 * runs, and their sources go back to the pool. A freed sound's buffer waits in pendingBuffers_
 * until no source holds it and a deletion succeeds. Every channel call needs Open first; without a
 * device they return early.
 */
#include "platform/sdl/audio_openal.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace plat::openal {

namespace {

// The header keeps the device and context as void* so it need not include OpenAL; these casts
// restore the types.
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

bool CanOpenDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    alcCloseDevice(device);
    return true;
}

Output::~Output() { Close(); }

bool Output::Open() {
    // Closing first means a second Open does not leave the earlier device and context open.
    Close();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    // Clears any error left over, so later checks of alGetError see only their own calls.
    alGetError();
    return true;
}

void Output::Close() {
    if (!device_) return;
    for (auto& [handle, c] : channels_) {
        if (c.source) {
            alSourceStop(c.source);
            alDeleteSources(1, &c.source);
        }
    }
    channels_.clear();
    if (!freeSources_.empty()) alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    freeSources_.clear();
    for (auto& [sound, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    buffers_.clear();
    // All sources are deleted by now, so no source still holds these buffers.
    for (unsigned buffer : pendingBuffers_) alDeleteBuffers(1, &buffer);
    pendingBuffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
    context_ = nullptr;
    device_ = nullptr;
}

void Output::Release(Channel& c) {
    if (!c.source) return;
    alSourceStop(c.source);
    // Detaching the buffer lets a freed sound's buffer be deleted later by RetryDeletions.
    alSourcei(c.source, AL_BUFFER, 0);
    freeSources_.push_back(c.source);
    c.source = 0;
}

void Output::ReclaimFinished() {
    for (auto it = channels_.begin(); it != channels_.end();) {
        Channel& c = it->second;
        ALint state = AL_INITIAL;
        // A channel with no source keeps AL_INITIAL here and so keeps its entry.
        if (c.source) alGetSourcei(c.source, AL_SOURCE_STATE, &state);
        if (c.source && state == AL_STOPPED) {
            Release(c);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
    RetryDeletions();
}

void Output::RetryDeletions() {
    for (auto it = pendingBuffers_.begin(); it != pendingBuffers_.end();) {
        // A buffer still attached to a source fails to delete; it stays in the list for a later
        // retry.
        alGetError();
        alDeleteBuffers(1, &*it);
        it = alGetError() == AL_NO_ERROR ? pendingBuffers_.erase(it) : it + 1;
    }
}

unsigned Output::TakeSource() {
    if (!freeSources_.empty()) {
        unsigned s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: the channel stays silent
    // Pan is given as a position relative to the listener, on the unit circle in front of it.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    // With no rolloff, distance never lowers the volume; the position only gives a direction.
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    return s;
}

unsigned Output::BufferFor(Handle sound, const DecodedSound& data) {
    auto it = buffers_.find(sound);
    if (it != buffers_.end()) return it->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Samples are 16-bit, so the size is count times 2 bytes: 1000 stereo frames are 2000 samples,
    // or 4000 bytes.
    ALenum format = data.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, data.samples.data(), static_cast<ALsizei>(data.samples.size() * sizeof(int16_t)),
                 data.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(sound, buffer);
    return buffer;
}

void Output::ApplySettings(const Channel& c) {
    if (!c.source) return;
    alSourcef(c.source, AL_GAIN, c.volume);
    alSourcef(c.source, AL_PITCH, c.rate);
    // Pan 0 gives (0, 0, -1), straight ahead; pan 0.6 gives z = -0.8; pan 1 gives (1, 0, 0). The
    // max keeps a rounding error from reaching sqrt as a negative number.
    alSource3f(c.source, AL_POSITION, c.pan, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - c.pan * c.pan)));
}

void Output::Cue(Handle channel, Handle sound, const std::shared_ptr<const DecodedSound>& data) {
    if (!device_ || !data) return;
    // Runs before TakeSource, so sources of finished channels are reused before new ones are made.
    ReclaimFinished();
    unsigned buffer = BufferFor(sound, *data);
    if (!buffer) return;
    // A new channel gets volume 1, pan 0 and rate 1; a channel that already has an entry keeps its
    // settings.
    Channel& c = channels_[channel];
    if (!c.source) c.source = TakeSource();
    if (!c.source) {
        // Removes the entry just created, so no channel is left without a source.
        channels_.erase(channel);
        return;
    }
    // The source is left rewound and waiting; the sound only starts on Resume.
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourceRewind(c.source);
    ApplySettings(c);
}

void Output::SetVolume(Handle channel, float volume) {
    // std::clamp would pass NaN through unchanged, so NaN is rejected before the clamp.
    if (!device_ || std::isnan(volume)) return;
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplySettings(it->second);
}

void Output::SetPan(Handle channel, float pan) {
    if (!device_ || std::isnan(pan)) return;
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    it->second.pan = std::clamp(pan, -1.0f, 1.0f);
    ApplySettings(it->second);
}

void Output::SetRate(Handle channel, float rate) {
    if (!device_ || std::isnan(rate)) return;
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    // A rate of 0 becomes 1/256 (0.00390625); 1000 becomes 256.
    it->second.rate = std::clamp(rate, 1.0f / 256, 256.0f);
    ApplySettings(it->second);
}

void Output::Resume(Handle channel) {
    if (!device_) return;
    auto it = channels_.find(channel);
    if (it == channels_.end() || !it->second.source) return;
    ALint state = AL_INITIAL;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // A source that already ran to its end would start over; the channel's sound is over instead.
    if (state != AL_STOPPED) alSourcePlay(it->second.source);
}

void Output::Stop(Handle channel) {
    if (!device_) return;
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    Release(it->second);
    channels_.erase(it);
}

bool Output::Playing(Handle channel) {
    if (!device_) return false;
    auto it = channels_.find(channel);
    if (it == channels_.end() || !it->second.source) return false;
    ALint state = AL_INITIAL;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // A stopped source means the sound has ended, so the channel is dropped here as well.
    if (state == AL_STOPPED) {
        Release(it->second);
        channels_.erase(it);
        return false;
    }
    // A source that is cued but not yet resumed, or paused, reports false.
    return state == AL_PLAYING;
}

void Output::FreeSound(Handle sound) {
    auto it = buffers_.find(sound);
    if (it == buffers_.end()) return;
    pendingBuffers_.push_back(it->second);
    buffers_.erase(it);
    // Only a live context can delete buffers; otherwise the buffer waits until Close.
    if (device_) RetryDeletions();
}

}  // namespace plat::openal

/*
 * Software mixer. Sounds are kept as shared pointers, so a voice holds its own reference, and a
 * sound that is freed or replaced on another channel still plays. Channels are plain handles, and
 * stopped_ is indexed by the handle. Cue creates a channel's voice, the setters and Resume change
 * it, and MixFrames adds every unpaused voice into the output and erases voices whose sound has
 * ended. Objects that are released do their releasing after the mutex is unlocked: they are locals
 * declared before the lock guard, so they are destroyed after it.
 */
#include "platform/common/mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

float Clamp(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

}  // namespace

// The entry for handle 0 makes stopped_[n] belong to handle n, and it marks 0 as never live.
Mixer::Mixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) { stopped_.push_back(true); }

void Mixer::SetOutputRate(int rate) {
    std::lock_guard lock(mutex_);
    if (rate > 0) outputRate_ = rate;
}

Handle Mixer::AddSound(DecodedSound sound) {
    // 0 is never issued as a handle because nextSound_ starts at 1.
    if (sound.rate <= 0 || (sound.channels != 1 && sound.channels != 2)) return 0;
    auto shared = std::make_shared<const DecodedSound>(std::move(sound));
    std::lock_guard lock(mutex_);
    Handle h = nextSound_++;
    sounds_.emplace(h, std::move(shared));
    return h;
}

void Mixer::FreeSound(Handle sound) {
    std::shared_ptr<const DecodedSound> last;  // freed outside the lock
    std::lock_guard lock(mutex_);
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) return;
    last = std::move(it->second);
    sounds_.erase(it);
}

std::shared_ptr<const DecodedSound> Mixer::Sound(Handle sound) const {
    std::lock_guard lock(mutex_);
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? nullptr : it->second;
}

Handle Mixer::AllocChannel() {
    std::lock_guard lock(mutex_);
    Handle h = nextChannel_++;
    // One entry per allocated handle keeps stopped_.size() equal to nextChannel_, so LiveLocked's
    // range check protects the index.
    stopped_.push_back(false);
    return h;
}

bool Mixer::LiveLocked(Handle channel) const {
    return channel > 0 && channel < nextChannel_ && !stopped_[static_cast<size_t>(channel)];
}

bool Mixer::IsChannel(Handle channel) const {
    std::lock_guard lock(mutex_);
    return LiveLocked(channel);
}

Mixer::Voice* Mixer::VoiceFor(Handle channel) {
    auto it = voices_.find(channel);
    return it == voices_.end() ? nullptr : &it->second;
}

void Mixer::Cue(Handle sound, Handle channel) {
    std::lock_guard lock(mutex_);
    auto s = sounds_.find(sound);
    if (s == sounds_.end() || !LiveLocked(channel)) return;
    // operator[] creates a voice with volume 1, pan 0 and rate 1 when the channel has none. An
    // existing voice keeps its volume, pan and rate while its sound and position are replaced.
    Voice& v = voices_[channel];
    v.sound = s->second;
    v.position = 0;
    v.paused = true;
}

void Mixer::SetVolume(Handle channel, float volume) {
    std::lock_guard lock(mutex_);
    // NaN is rejected before Clamp, so the previous value stays.
    if (std::isnan(volume)) return;
    if (Voice* v = VoiceFor(channel)) v->volume = Clamp(volume, 0, 1);
}

void Mixer::SetPan(Handle channel, float pan) {
    std::lock_guard lock(mutex_);
    if (std::isnan(pan)) return;
    if (Voice* v = VoiceFor(channel)) v->pan = Clamp(pan, -1, 1);
}

void Mixer::SetRate(Handle channel, float rate) {
    std::lock_guard lock(mutex_);
    // A rate of zero or less would hold the channel "playing" forever without a sound.
    if (std::isnan(rate)) return;
    if (Voice* v = VoiceFor(channel)) v->rate = Clamp(rate, kMinRate, kMaxRate);
}

void Mixer::Resume(Handle channel) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(channel);
    if (it != voices_.end() && it->second.sound) it->second.paused = false;
}

void Mixer::Stop(Handle channel) {
    Voice dropped;  // its sound reference is let go outside the lock
    std::lock_guard lock(mutex_);
    if (!LiveLocked(channel)) return;
    stopped_[static_cast<size_t>(channel)] = true;
    auto it = voices_.find(channel);
    if (it != voices_.end()) {
        dropped = std::move(it->second);
        voices_.erase(it);
    }
}

bool Mixer::Playing(Handle channel) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(channel);
    // A finished voice has already been erased by MixFrames, so a channel whose sound ended
    // reports false here.
    return it != voices_.end() && it->second.sound && !it->second.paused;
}

void Mixer::DropAllVoices() {
    std::unordered_map<Handle, Voice> dropped;
    std::lock_guard lock(mutex_);
    // Swapping moves every voice into the local, which frees them after unlock; stopped_ is
    // untouched, so all handles stay live.
    dropped.swap(voices_);
}

size_t Mixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool Mixer::MixVoice(Voice& v, float* out, int frames) {
    const DecodedSound& s = *v.sound;
    const size_t count = s.Frames();
    // For example, rate 1, a 22050 Hz sound and 44100 Hz output give a step of 0.5, so each source
    // frame spans two output frames.
    const double step = static_cast<double>(v.rate) * s.rate / outputRate_;
    const float scale = 1.0f / 32768.0f;
    // Pan 0.5 gives left min(1, 0.5) = 0.5 and right min(1, 1.5) = 1; scale brings the int16
    // samples to about −1..1.
    const float gainL = v.volume * std::min(1.0f, 1.0f - v.pan) * scale;
    const float gainR = v.volume * std::min(1.0f, 1.0f + v.pan) * scale;
    const int16_t* smp = s.samples.data();
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        // The remaining output frames of this call get nothing from this voice.
        if (pos >= static_cast<double>(count)) {
            v.position = pos;
            return false;
        }
        size_t i0 = static_cast<size_t>(pos);
        size_t i1 = i0 + 1 < count ? i0 + 1 : i0;  // the last frame holds rather than fading to zero
        float frac = static_cast<float>(pos - static_cast<double>(i0));
        float l, r;
        if (s.channels == 1) {
            // At pos 2.25, i0 = 2, i1 = 3 and frac = 0.25, so the value is s[2] + 0.25 × (s[3] −
            // s[2]). Stereo samples interleave, so frame k sits at 2k and 2k + 1.
            l = r = smp[i0] + (smp[i1] - smp[i0]) * frac;
        } else {
            l = smp[2 * i0] + (smp[2 * i1] - smp[2 * i0]) * frac;
            r = smp[2 * i0 + 1] + (smp[2 * i1 + 1] - smp[2 * i0 + 1]) * frac;
        }
        out[2 * i] += l * gainL;
        out[2 * i + 1] += r * gainR;
        pos += step;
    }
    v.position = pos;
    // A voice that reaches its end exactly on this call's last frame reports false now, and is
    // erased in this call rather than the next.
    return pos < static_cast<double>(count);
}

void Mixer::MixFrames(float* out, int frames) {
    if (frames <= 0) return;
    // Zeroing is needed because MixVoice adds into out; it is done before the lock to keep the
    // locked span short.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.sound || v.paused || MixVoice(v, out, frames)) {
            ++it;
        } else {
            it = voices_.erase(it);  // finished: only the handle is left
        }
    }
    // The clamp comes after all voices are summed, so overlapping loud voices saturate at ±1.
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = Clamp(out[i], -1, 1);
}

void Mixer::MixFrames(int16_t* out, int frames) {
    // Chunks keep the float buffer on the stack bounded, and each one takes the lock separately.
    constexpr int kChunk = 256;
    float buffer[2 * kChunk];
    while (frames > 0) {
        int n = std::min(frames, kChunk);
        MixFrames(buffer, n);
        // Scaling by 32767 keeps ±1 inside int16 range.
        for (int i = 0; i < 2 * n; ++i) out[i] = static_cast<int16_t>(std::lrint(buffer[i] * 32767.0f));
        out += 2 * n;
        frames -= n;
    }
}

}  // namespace plat

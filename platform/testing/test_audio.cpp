// Audio of the test backend: drivers from a list, sounds that exist as files, and a recorder of
// channel operations. Nothing is decoded or played.
#include <algorithm>
#include <filesystem>

#include "platform/audio.h"
#include "platform/testing/test_state.h"

namespace plat {
namespace {

using test::detail::S;

// Sound and value default to 0 for operations that carry neither, so AllocChannel records {Alloc,
// h, 0, 0}.
void Record(test::ChannelOp op, Handle channel, Handle sound = 0, float value = 0) {
    S().channelCalls.push_back({op, channel, sound, value});
}

}  // namespace

std::vector<std::string> AudioDrivers() { return S().drivers; }

bool AudioDriverExists(const std::string& name) {
    const auto& d = S().drivers;
    return std::find(d.begin(), d.end(), name) != d.end();
}

bool EnableOpenAL() { return S().openALWorks; }

bool SetAudioDriver(const std::string& name) {
    auto& s = S();
    // Only a listed name succeeds, and "OpenAL" also needs openALWorks. A failure clears the
    // current driver to empty rather than keeping the previous one.
    const bool ok = AudioDriverExists(name) && (name != "OpenAL" || s.openALWorks);
    s.currentDriver = ok ? name : std::string();
    return ok;
}

std::string CurrentAudioDriver() { return S().currentDriver; }

Handle LoadSound(const std::string& path) {
    std::error_code ec;
    // Only checks that a regular file exists. The error_code form makes a missing or inaccessible
    // path return 0 instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return 0;
    const Handle h = test::detail::NextHandle();
    S().sounds[h] = path;
    // The load log is separate from the live map, so its entries remain after FreeSound.
    S().loadedSounds.push_back({path, h});
    return h;
}

// Removes the sound from the live count only. An unknown handle is ignored.
void FreeSound(Handle sound) { S().sounds.erase(sound); }

Handle AllocChannel() {
    const Handle h = test::detail::NextHandle();
    // A new channel starts out not playing.
    S().channels[h] = false;
    Record(test::ChannelOp::Alloc, h);
    return h;
}

void CueSound(Handle sound, Handle channel) {
    auto it = S().channels.find(channel);
    // Cueing marks the channel as not playing again. The call is recorded even for an unknown
    // channel.
    if (it != S().channels.end()) it->second = false;
    Record(test::ChannelOp::Cue, channel, sound);
}

void SetChannelVolume(Handle channel, float volume) { Record(test::ChannelOp::Volume, channel, 0, volume); }
void SetChannelPan(Handle channel, float pan) { Record(test::ChannelOp::Pan, channel, 0, pan); }
void SetChannelRate(Handle channel, float rate) { Record(test::ChannelOp::Rate, channel, 0, rate); }

void ResumeChannel(Handle channel) {
    auto it = S().channels.find(channel);
    // Marks the channel as playing; it stays so until SetChannelPlaying or StopChannel changes it.
    if (it != S().channels.end()) it->second = true;
    Record(test::ChannelOp::Resume, channel);
}

void StopChannel(Handle channel) {
    // Erasing the channel drops it from LiveChannels and makes ChannelPlaying false for it.
    S().channels.erase(channel);
    Record(test::ChannelOp::Stop, channel);
}

bool ChannelPlaying(Handle channel) {
    auto it = S().channels.find(channel);
    return it != S().channels.end() && it->second;
}

namespace test {

const std::vector<ChannelCall>& ChannelCalls() { return detail::S().channelCalls; }
void ClearChannelCalls() { detail::S().channelCalls.clear(); }

void SetChannelPlaying(int channel, bool playing) {
    auto it = detail::S().channels.find(channel);
    // An unknown or stopped channel is ignored, so this cannot bring back a stopped channel.
    if (it != detail::S().channels.end()) it->second = playing;
}

int LiveChannels() { return static_cast<int>(detail::S().channels.size()); }
int LiveSounds() { return static_cast<int>(detail::S().sounds.size()); }
const std::vector<LoadedSound>& LoadedSounds() { return detail::S().loadedSounds; }

void SetAudioDrivers(const std::vector<std::string>& names, bool openALWorks) {
    // Replaces the whole list. SetAudioDriver consults both the list and the OpenAL flag.
    detail::S().drivers = names;
    detail::S().openALWorks = openALWorks;
}

}  // namespace test
}  // namespace plat

// Audio: named drivers, sounds from WAV or Ogg Vorbis, and channels.
// Channel handles are never reused; a channel that finished or was replaced can be released.
#pragma once
#include <string>
#include <vector>

#include "platform/handles.h"

namespace plat {

// Every driver's name starts with this prefix except "OpenAL".
inline constexpr const char* kMixerDriverPrefix = "MIXR";

std::vector<std::string> AudioDrivers();
bool AudioDriverExists(const std::string& name);
bool EnableOpenAL();  // true when OpenAL can be used
// Makes the named driver current. False (and no driver current) when it cannot be opened; the game
// then goes on silent.
bool SetAudioDriver(const std::string& name);
std::string CurrentAudioDriver();

Handle LoadSound(const std::string& path);  // not looping; 0 on failure
void FreeSound(Handle sound);

Handle AllocChannel();
void CueSound(Handle sound, Handle channel);  // attach the sound, paused at its start
void SetChannelVolume(Handle channel, float volume);  // 0..1
void SetChannelPan(Handle channel, float pan);        // −1 left … +1 right
void SetChannelRate(Handle channel, float rate);      // playback speed, 1 = normal
void ResumeChannel(Handle channel);
void StopChannel(Handle channel);  // stops and releases the channel
bool ChannelPlaying(Handle channel);

}  // namespace plat

// The real backend's audio: the driver list, the current driver, and the channel calls routed to
// the software mixer (played by an SDL audio device) or to OpenAL.
//
// The mixer is also the store of decoded sounds and the one source of channel handles whatever the
// driver, so sounds load before any driver is set, and handles stay unique across driver changes.
// With no driver current the game is silent: channels are still handed out, every other call does
// nothing, and no channel reports playing.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/common/mixer.h"
#include "platform/common/sound_decode.h"
#include "platform/sdl/audio_openal.h"
#include "platform/sdl/audio_quiet.h"

namespace plat {

namespace {

constexpr const char* kOpenALName = "OpenAL";
constexpr int kPreferredRate = 44100;
constexpr int kBufferFrames = 1024;

enum class Output { None, Mixer, OpenAL };

struct AudioState {
    // Never destroyed: SDL's audio thread may still be inside the callback while the process exits.
    Mixer mixer{kPreferredRate};
    openal::Output openal;
    Output output = Output::None;
    std::string current;
    SDL_AudioDeviceID device = 0;
    bool subsystemUp = false;
    bool listed = false;
    std::vector<std::string> drivers;
    bool openalWorks = false;
};

AudioState& State() {
    static AudioState* state = new AudioState;
    return *state;
}

void MixCallback(void* userdata, Uint8* stream, int len) {
    static_cast<Mixer*>(userdata)->MixFrames(reinterpret_cast<int16_t*>(stream), len / 4);
}

// The output the mixer plays into: 16-bit stereo at the preferred rate.
SDL_AudioSpec OutputSpec(SDL_AudioCallback callback, void* userdata) {
    SDL_AudioSpec spec{};
    spec.freq = kPreferredRate;
    spec.format = AUDIO_S16SYS;
    spec.channels = 2;
    spec.samples = kBufferFrames;
    spec.callback = callback;
    spec.userdata = userdata;
    return spec;
}

void SilenceCallback(void*, Uint8* stream, int len) { SDL_memset(stream, 0, static_cast<size_t>(len)); }

// Whether an SDL backend plays on this machine: it starts and opens an output device. Backends
// that SDL was built with but that have no server or device here ("dsp", "sndio", a sound server
// that is not running) are left out of the list, so neither the player nor the default rule can
// choose one.
bool BackendOpens(const char* backend) {
    // sndio reports a missing ALSA device straight to stderr, with no switch to turn that off.
    std::optional<sdl::MutedStderr> muted;
    if (std::string(backend) == "sndio") muted.emplace();
    if (SDL_AudioInit(backend) != 0) return false;
    SDL_AudioSpec want = OutputSpec(SilenceCallback, nullptr);
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device != 0) SDL_CloseAudioDevice(device);
    SDL_AudioQuit();
    return device != 0;
}

void ListDrivers(AudioState& s) {
    if (s.listed) return;
    s.listed = true;
    sdl::QuietAudioLibraries();
    // SDL lists its backends best first; the game's default choice takes the last mixer driver in
    // the list, so the list runs from SDL's last resort to its first choice, except that a backend
    // named in SDL_AUDIODRIVER (the first of a comma-separated list) comes last: whoever set it
    // chose it for this machine.
    std::string wanted;
    if (const char* env = SDL_getenv("SDL_AUDIODRIVER")) {
        wanted = env;
        wanted = wanted.substr(0, wanted.find(','));
    }
    std::vector<std::string> names;
    std::string last;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const char* backend = SDL_GetAudioDriver(i);
        if (!backend) continue;
        // "disk" writes everything it plays into a file in the current folder, which would be the
        // player's data folder: not an audio output.
        if (std::string(backend) == "disk") continue;
        if (!BackendOpens(backend)) continue;
        std::string name = std::string(kMixerDriverPrefix) + " " + backend;
        if (backend == wanted) last = name;
        else names.insert(names.begin(), name);
    }
    if (!last.empty()) names.push_back(last);
    s.openalWorks = openal::CanOpenDevice();
    if (s.openalWorks) names.emplace_back(kOpenALName);
    s.drivers = std::move(names);
}

void CloseOutput(AudioState& s) {
    if (s.device) {
        SDL_CloseAudioDevice(s.device);  // waits for a running callback to return
        s.device = 0;
    }
    s.openal.Close();
    s.mixer.DropAllVoices();
    s.output = Output::None;
    s.current.clear();
}

bool OpenMixer(AudioState& s, const std::string& backend) {
    if (!s.subsystemUp) {
        // Takes a reference on SDL's audio subsystem, so it stays up whatever else starts or stops
        // SDL. It may pick some other backend first; the one asked for is started next.
        s.subsystemUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    const char* running = SDL_GetCurrentAudioDriver();
    if (!running || backend != running) {
        if (SDL_AudioInit(backend.c_str()) != 0) {
            std::fprintf(stderr, "Audio driver %s: %s\n", backend.c_str(), SDL_GetError());
            return false;
        }
    }
    SDL_AudioSpec want = OutputSpec(MixCallback, &s.mixer);
    SDL_AudioSpec have{};
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!s.device) {
        std::fprintf(stderr, "Audio device of %s: %s\n", backend.c_str(), SDL_GetError());
        return false;
    }
    s.mixer.SetOutputRate(have.freq);
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

bool Live(Handle channel) { return State().mixer.IsChannel(channel); }

}  // namespace

std::vector<std::string> AudioDrivers() {
    AudioState& s = State();
    ListDrivers(s);
    return s.drivers;
}

bool AudioDriverExists(const std::string& name) {
    for (const std::string& d : AudioDrivers())
        if (d == name) return true;
    return false;
}

bool EnableOpenAL() {
    AudioState& s = State();
    ListDrivers(s);
    return s.openalWorks;
}

bool SetAudioDriver(const std::string& name) {
    AudioState& s = State();
    if (!AudioDriverExists(name)) return false;  // an unknown name leaves the current driver alone
    CloseOutput(s);
    static bool closeAtExit = (std::atexit([] { CloseOutput(State()); }), true);
    (void)closeAtExit;
    if (name == kOpenALName) {
        if (!s.openal.Open()) return false;
        s.output = Output::OpenAL;
    } else {
        std::string prefix = std::string(kMixerDriverPrefix) + " ";
        if (name.compare(0, prefix.size(), prefix) != 0) return false;
        if (!OpenMixer(s, name.substr(prefix.size()))) return false;
        s.output = Output::Mixer;
    }
    s.current = name;
    return true;
}

std::string CurrentAudioDriver() { return State().current; }

Handle LoadSound(const std::string& path) {
    DecodedSound sound;
    std::string error;
    if (!DecodeSoundFile(path, sound, &error)) {
        std::fprintf(stderr, "LoadSound %s: %s\n", path.c_str(), error.c_str());
        return 0;
    }
    return State().mixer.AddSound(std::move(sound));
}

void FreeSound(Handle sound) {
    AudioState& s = State();
    s.openal.FreeSound(sound);
    s.mixer.FreeSound(sound);
}

Handle AllocChannel() { return State().mixer.AllocChannel(); }

void CueSound(Handle sound, Handle channel) {
    AudioState& s = State();
    if (s.output == Output::Mixer) s.mixer.Cue(sound, channel);
    else if (s.output == Output::OpenAL && Live(channel)) s.openal.Cue(channel, sound, s.mixer.Sound(sound));
}

void SetChannelVolume(Handle channel, float volume) {
    AudioState& s = State();
    if (s.output == Output::Mixer) s.mixer.SetVolume(channel, volume);
    else if (s.output == Output::OpenAL && Live(channel)) s.openal.SetVolume(channel, volume);
}

void SetChannelPan(Handle channel, float pan) {
    AudioState& s = State();
    if (s.output == Output::Mixer) s.mixer.SetPan(channel, pan);
    else if (s.output == Output::OpenAL && Live(channel)) s.openal.SetPan(channel, pan);
}

void SetChannelRate(Handle channel, float rate) {
    AudioState& s = State();
    if (s.output == Output::Mixer) s.mixer.SetRate(channel, rate);
    else if (s.output == Output::OpenAL && Live(channel)) s.openal.SetRate(channel, rate);
}

void ResumeChannel(Handle channel) {
    AudioState& s = State();
    if (s.output == Output::Mixer) s.mixer.Resume(channel);
    else if (s.output == Output::OpenAL && Live(channel)) s.openal.Resume(channel);
}

void StopChannel(Handle channel) {
    AudioState& s = State();
    if (s.output == Output::OpenAL) s.openal.Stop(channel);
    s.mixer.Stop(channel);
}

bool ChannelPlaying(Handle channel) {
    AudioState& s = State();
    if (s.output == Output::Mixer) return s.mixer.Playing(channel);
    if (s.output == Output::OpenAL) return Live(channel) && s.openal.Playing(channel);
    return false;
}

}  // namespace plat

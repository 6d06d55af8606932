// Keeps the sound libraries' probing messages off the player's terminal. The driver list is made
// by trying every backend, and on a machine without a sound card each library that finds no device
// says so on stderr at every start; the game logs the driver it ends up with in Debug.txt instead.
#pragma once

namespace plat::sdl {

// Turns the libraries' own error output down, once, before the first backend is tried:
// OpenAL Soft's log level (ALSOFT_LOGLEVEL, unless the user has set it) and ALSA's error handler.
void QuietAudioLibraries();

// While alive, writes to stderr go nowhere. For a probe of a library that has no switch for its
// messages; nothing of the game's own is written meanwhile.
class MutedStderr {
public:
    MutedStderr();
    ~MutedStderr();
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace plat::sdl

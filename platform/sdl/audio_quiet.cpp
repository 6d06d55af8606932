#include "platform/sdl/audio_quiet.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace plat::sdl {

namespace {

// ALSA's error handler type (alsa/error.h), declared here so that the game does not link ALSA:
// SDL and OpenAL Soft load it themselves when they try their ALSA backends.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    // Loaded once and kept: SDL and OpenAL Soft open the same library by the same name, so the
    // handler set here is the one their probes meet. No ALSA on the machine: nothing to quiet.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(DropAlsaError);
}

}  // namespace

void QuietAudioLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    // OpenAL Soft reads its log level when it is first used; a level the user set is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    QuietAlsa();
}

MutedStderr::MutedStderr() {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
}

MutedStderr::~MutedStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace plat::sdl

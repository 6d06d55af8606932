// Process-level services of the real backend: start-up, the clock, sleeping and the exit.
#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/sdl/batch.h"
#include "platform/sdl/gl_context.h"

namespace plat {

bool Init() {
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) == 0;
}

int64_t Millisecs() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

void Delay(int ms) {
    // The frame routine sleeps while it waits for the next frame: hand the pending drawing to the
    // GL now, so that the picture is made during the sleep instead of in the flip after it.
    if (DisplayOpen()) {
        sdl::batch::Submit();
    }
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void EndProcess(int code) {
    CloseDisplay();
    sdl::DestroyContext();
    SDL_Quit();
    std::exit(code);
}

int64_t MemoryInUse() {
    struct mallinfo2 info = mallinfo2();
    return int64_t(info.uordblks) + int64_t(info.hblkhd);
}

int64_t CollectGarbage() { return 0; }

}  // namespace plat

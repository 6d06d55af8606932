// Heap in use after each of several display reloads on the real backend: the whole ChangeRes
// (fonts, icons, logos, effects, the self-test and the game's images) run again and again, as the
// settings panel's Apply does. Run from the build folder under a display (Xvfb will do):
//   build/reload_heap [reloads]
// It works on a copy of nothing: it reads the assets of build/dist/Files and writes only the log
// lines it prints.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "engine/settings.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    const int reloads = argc > 1 ? std::atoi(argv[1]) : 4;
    if (!plat::Init()) {
        std::fprintf(stderr, "no platform\n");
        return 1;
    }
    const std::string game = std::string(BENCH_DIST_DIR) + "/Files/" + GameFolder(GameWeek);
    if (!plat::ChangeDir(game)) {
        std::fprintf(stderr, "no game folder %s\n", game.c_str());
        return 1;
    }
    SetDefaultOptions();
    SetDefaultKeys();
    AuxDrivers = plat::AudioDrivers();
    LastFrame = MMillisecs();
    std::printf("before any load: %.1f MB\n", double(plat::MemoryInUse()) / 1048576.0);
    for (int i = 1; i <= reloads; ++i) {
        ChangeRes();
        std::printf("after load %d: %.1f MB\n", i, double(plat::MemoryInUse()) / 1048576.0);
        std::fflush(stdout);
    }
    plat::EndProcess(0);
}

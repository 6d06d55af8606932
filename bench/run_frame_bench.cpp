// One busy run frame with the real renderer (run under Xvfb or on a desktop): the display opens as
// the game opens it (its self-test chooses the budgets), the game's images load, and the busy
// scene is stepped and drawn. Reports the frame's work and its flip with the self-test's budgets
// and with the largest ones, and saves a capture of the scene for a look.
//   run_frame_bench [width height]    (default 800 600)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/busy_scene.h"
#include "engine/identity.h"
#include "engine/selftest.h"
#include "game/game.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"

namespace {

std::vector<double> Measure(const bench::BusyScene& scene, int frames) {
    std::vector<double> times;
    for (int frame = 0; frame < frames + 60; ++frame) {
        scene.Restore();
        const auto a = bench::Clock::now();
        RunFrame();
        plat::Flip(false);
        const auto b = bench::Clock::now();
        if (frame >= 60) times.push_back(bench::Ms(a, b));
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc >= 3 ? std::atoi(argv[1]) : 800;
    const int height = argc >= 3 ? std::atoi(argv[2]) : 600;
    if (!plat::Init()) {
        std::fprintf(stderr, "run_frame_bench: no platform\n");
        return 1;
    }
    const std::string game = std::string(DIST_FILES_DIR) + "/" + GameFolder(GameWeek);
    if (!plat::ChangeDir(game)) {
        std::fprintf(stderr, "run_frame_bench: no game folder %s (build the game first)\n", game.c_str());
        return 1;
    }
    SetDefaultKeys();
    SetDefaultOptions();
    Options[5] = width;
    Options[6] = height;
    ChangeRes();
    std::printf("run_frame_bench: %dx%d window, virtual %dx%d; self-test budgets %d main, %d glow, %d "
                "particles at %d fps\n",
                width, height, VScrw, VScrh, DrawMax[1], DrawMax[2], DrawMax[3], UseFPS);
    const int chosen[3] = {DrawMax[1], DrawMax[2], DrawMax[3]};

    bench::BusyScene scene;
    scene.Build(4242);  // sets the largest budgets
    std::printf("%zu monsters, %zu bullets (50 homing), %zu particles\n", scene.monsters.size(),
                scene.shots.size(), scene.sparks.size());
    bench::Report("frame work and flip, largest budgets", Measure(scene, 600));
    DrawMax[1] = chosen[0];
    DrawMax[2] = chosen[1];
    DrawMax[3] = chosen[2];
    bench::Report("frame work and flip, self-test budgets", Measure(scene, 600));

    // The capture with every sprite drawn, for a look at how things stand out.
    DrawMax[1] = 13999;
    DrawMax[2] = 100;
    DrawMax[3] = 5999;
    scene.Restore();
    for (int frame = 0; frame < 3; ++frame) {
        scene.Restore();
        RunFrame();
        if (frame < 2) plat::Flip(false);
    }
    const std::string capture = "/tmp/run_frame_bench_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    if (plat::SavePixmapPNG(plat::GrabPixmap(0, 0, plat::DisplayWidth(), plat::DisplayHeight()), capture, 6))
        std::printf("capture: %s\n", capture.c_str());
    plat::Flip(false);

    // A second capture about the exit, which the busy scene need not show.
    for (const iture& f : furniture)
        if (f.n == 42) {
            scene.Restore();
            px = f.x + 2;
            py = f.y + 2;
            scrx = aimx = px * 48.0f - VScrw / 2;
            scry = aimy = py * 48.0f - VScrh / 2;
            plevel = 5;
            RunFrame();
            const std::string exitCapture = "/tmp/run_frame_bench_exit_" + std::to_string(width) + "x" +
                                            std::to_string(height) + ".png";
            if (plat::SavePixmapPNG(plat::GrabPixmap(0, 0, plat::DisplayWidth(), plat::DisplayHeight()),
                                    exitCapture, 6))
                std::printf("capture: %s\n", exitCapture.c_str());
            plat::Flip(false);
            break;
        }
    return 0;
}

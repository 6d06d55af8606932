// The work of one busy run frame without drawing: the test backend records the draw calls instead
// of drawing them. Median and p99 over 2000 frames of the same restored scene.
#include <cstdio>
#include <filesystem>

#include "bench/busy_scene.h"
#include "platform/files.h"
#include "platform/testing/test_backend.h"

int main() {
    plat::test::Reset();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "drubble-run-bench";
    std::filesystem::create_directories(root / "Files" / "042");
    plat::ChangeDir((root / "Files" / "042").string());
    VScrw = 1280;
    VScrh = 960;
    SetDefaultKeys();
    // Stand-in images, so every sprite goes through the draw path and its budget.
    bga = plat::CreateImage(64, 64, 64, 0);
    bgb = plat::CreateImage(64, 64, 64, 0);
    gfx = plat::CreateImage(64, 64, 64, 0);
    bgfx = plat::CreateImage(16, 16, 1920, 0);
    fgfx = plat::CreateImage(32, 32, 300, 0);
    dungeonmap = plat::CreateImage(512, 512, 1, 0);

    bench::BusyScene scene;
    scene.Build(4242);
    std::printf("run_frame_bench_headless: %zu monsters, %zu bullets, %zu particles, %zu furniture pieces\n",
                scene.monsters.size(), scene.shots.size(), scene.sparks.size(), furniture.size());
    std::vector<double> times;
    for (int frame = 0; frame < 2200; ++frame) {
        scene.Restore();
        plat::test::ClearDrawCalls();
        const auto a = bench::Clock::now();
        RunFrame();
        const auto b = bench::Clock::now();
        if (frame >= 200) times.push_back(bench::Ms(a, b));
    }
    bench::Report("frame work without drawing (test backend)", times);
    std::filesystem::remove_all(root);
    return 0;
}

// Sprite throughput of our renderer against SDL2's own batched renderer, in one window.
// For each load it finds the largest sprite count whose frames (drawing plus buffer swap, no
// vsync) still average within 1/60 s, and prints both counts and their ratio.
//
// Loads: (a) the engine self-test's: frame 0 of a 16 × 16 icon drawn 64 × 64 at alpha 0 with a
// random whole-degree rotation; (b) visible 32 × 32 sprites with alpha blending.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/common/png_io.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/sdl/reference_renderer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kMaxCount = 400000;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

struct Sprite {
    float x, y, angle;
};

std::vector<Sprite> g_sprites;

plat::Pixmap MakeIcon() {
    plat::Pixmap px(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // A black rim, masked out like the icon strip's.
            bool edge = x == 0 || y == 0 || x == 15 || y == 15;
            uint32_t inside = 0xff000080u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8;
            px.WritePixel(x, y, edge ? 0xff000000u : inside);
        }
    return px;
}

plat::Pixmap MakeBall() {
    plat::Pixmap px(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double d = std::hypot(x - 15.5, y - 15.5) / 16.0;
            int a = d >= 1 ? 0 : int((1 - d) * 255);
            px.WritePixel(x, y, uint32_t(a) << 24 | 0x00ffc060u);
        }
    return px;
}

// Median frame time in ms over a few frames after a short warm-up: the median keeps a frame
// slowed by other work on the machine from deciding the result.
double MeasureFrames(const std::function<void()>& frame) {
    for (int i = 0; i < 3; ++i) frame();
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        auto start = std::chrono::steady_clock::now();
        frame();
        auto took = std::chrono::steady_clock::now() - start;
        times.push_back(std::chrono::duration<double, std::milli>(took).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The search for the largest count that holds the frame rate: doubling from 250, then bisecting
// to within 2 %. It hands out the next count to try and takes the verdict, so the two renderers'
// searches can run in turns and meet the same conditions on a busy machine.
class CountSearch {
public:
    bool Done() const { return done_; }
    int Best() const { return lo_; }
    int Next() const { return next_; }
    void Verdict(bool holds) {
        if (holds)
            lo_ = next_;
        else
            hi_ = next_;
        if (hi_ == 0) {
            if (next_ * 2 > kMaxCount) {
                done_ = true;
                return;
            }
            next_ *= 2;
            return;
        }
        if (hi_ - lo_ <= std::max(10, lo_ / 50)) {
            done_ = true;
            return;
        }
        next_ = (lo_ + hi_) / 2;
    }

private:
    int lo_ = 0, hi_ = 0, next_ = 250;
    bool done_ = false;
};

bool Holds(const std::function<void(int)>& drawFrame, int n) {
    return MeasureFrames([&] { drawFrame(n); }) <= kFrameBudgetMs;
}

struct Load {
    const char* name;
    plat::Handle image;
    int texture;
    float size;
    bool rotate;
    int r, g, b;
    float alpha;
};

}  // namespace

int main() {
    if (!plat::Init() || !plat::OpenDisplay(kWidth, kHeight, 0, 60)) {
        std::fprintf(stderr, "sprite_bench: cannot open a %dx%d window\n", kWidth, kHeight);
        return 1;
    }
    plat::SetVirtualResolution(kWidth, kHeight);
    plat::SetAutoMidHandle(true);

    const std::string dir = plat::FileType("/tmp") == plat::FileKind::Folder ? "/tmp/" : "";
    const plat::Pixmap icon = MakeIcon(), ball = MakeBall();
    const std::string iconPath = dir + "sprite_bench_icon.png", ballPath = dir + "sprite_bench_ball.png";
    plat::common::SavePNG(icon, iconPath, 6, false);
    plat::common::SavePNG(ball, ballPath, 6, true);
    plat::Handle iconImage = plat::LoadAnimImage(iconPath, 16, 16, 0, 1, plat::kMasked);
    plat::Handle ballImage = plat::LoadImage(ballPath, 0);
    plat::DeleteFile(iconPath);
    plat::DeleteFile(ballPath);
    if (!iconImage || !ballImage) {
        std::fprintf(stderr, "sprite_bench: cannot load the test images\n");
        return 1;
    }

    auto reference = plat::sdl::ReferenceRenderer::Create();
    if (!reference) {
        std::fprintf(stderr, "sprite_bench: SDL_Renderer is not available\n");
        return 1;
    }
    const int iconTexture = reference->AddTexture(icon), ballTexture = reference->AddTexture(ball);

    plat::SeedRnd(12345);
    g_sprites.resize(kMaxCount);
    for (Sprite& s : g_sprites)
        s = {float(plat::Rand(1, kWidth)), float(plat::Rand(1, kHeight)), float(plat::Rand(1, 360))};

    const Load loads[] = {
        {"(a) 64x64 rotated, alpha 0", iconImage, iconTexture, 64, true, 0, 0, 0, 0.0f},
        {"(b) 32x32 visible alpha", ballImage, ballTexture, 32, false, 255, 255, 255, 0.75f},
    };

    std::printf("sprite_bench: largest sprite count holding 60 frames a second (%dx%d, SDL_Renderer "
                "driver %s)\n",
                kWidth, kHeight, reference->DriverName());
    // SPRITE_BENCH_AB=n instead compares the two renderers' frame times at n sprites, their frames
    // taken in turns, which stays fair when other work on the machine comes and goes.
    const char* ab = std::getenv("SPRITE_BENCH_AB");
    for (const Load& load : loads) {
        auto ours = [&](int n) {
            plat::SetClsColor(0, 0, 0);
            plat::Cls();
            plat::SetBlend(plat::BlendMode::Alpha);
            const float scale = load.size / float(plat::ImageWidth(load.image));
            for (int i = 0; i < n; ++i) {
                const Sprite& s = g_sprites[size_t(i)];
                plat::SetRotation(load.rotate ? s.angle : 0.0f);
                plat::SetColor(load.r, load.g, load.b);
                plat::SetAlpha(load.alpha);
                plat::SetScale(scale, scale);
                plat::DrawImage(load.image, s.x, s.y);
            }
            plat::Flip(false);
        };
        auto sdlRenderer = [&](int n) {
            reference->BeginFrame();
            for (int i = 0; i < n; ++i) {
                const Sprite& s = g_sprites[size_t(i)];
                reference->Draw(load.texture, s.x, s.y, load.size, load.size,
                                load.rotate ? s.angle : 0.0f, load.r, load.g, load.b, load.alpha);
            }
            reference->EndFrame();
        };
        if (ab) {
            int n = std::atoi(ab);
            std::vector<double> a, b;
            for (int k = 0; k < 40; ++k) {
                a.push_back(MeasureFrames([&] { ours(n); }));
                b.push_back(MeasureFrames([&] { sdlRenderer(n); }));
            }
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            std::printf("%-30s n=%d  ours median %.2f ms (min %.2f)   "
                        "SDL_Renderer median %.2f ms (min %.2f)\n",
                        load.name, n, a[20], a[0], b[20], b[0]);
            continue;
        }
        CountSearch oursSearch, sdlSearch;
        while (!oursSearch.Done() || !sdlSearch.Done()) {
            if (!oursSearch.Done()) oursSearch.Verdict(Holds(ours, oursSearch.Next()));
            if (!sdlSearch.Done()) sdlSearch.Verdict(Holds(sdlRenderer, sdlSearch.Next()));
        }
        const int oursCount = oursSearch.Best(), sdlCount = sdlSearch.Best();
        std::printf("%-30s ours %7d   SDL_Renderer %7d   ratio ours/SDL_Renderer %.2f\n", load.name,
                    oursCount, sdlCount, sdlCount > 0 ? double(oursCount) / sdlCount : 0.0);
        std::fflush(stdout);
    }
    reference.reset();
    plat::EndProcess(0);
}

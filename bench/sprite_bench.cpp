// Sprite throughput of our renderer against SDL2's own batched renderer, in one window.
// For each load it finds the largest sprite count whose frames (drawing plus buffer swap, no
// vsync) still average within 1/60 s, for both renderers in turns, over several rounds, and prints
// per load the counts and their ratio (min / median over the rounds).
//
// Loads, each with the same masked pixels for both renderers:
//   (a) the engine self-test's: frame 0 of a 16 × 16 icon strip drawn 64 × 64, black at alpha 0,
//       with a random whole-degree rotation;
//   (b) visible 32 × 32 sprites with alpha blending, unrotated, at whole-pixel positions;
//   (c) the self-test's sprite made visible: 64 × 64, white at alpha 0.6, random rotation.
// Then the self-test's rule: the main budget it would choose from (a) (0.7 of the count) drawn as
// load (c) must still hold 60 frames a second within 10 %, or the run would drop frames.
//
// SPRITE_BENCH_ROUNDS=n sets the number of rounds (default 7). SPRITE_BENCH_AB=n instead compares
// frame times at n sprites, taken in turns: ours, ours without point sprites, and SDL_Renderer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/common/image_frames.h"
#include "platform/common/png_io.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/sdl/batch.h"
#include "platform/sdl/reference_renderer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kMaxCount = 400000;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// The self-test's factor for the main budget, as the engine takes it (a 32-bit float).
constexpr double kMainBudgetFactor = double(0.7f);

struct Sprite {
    float x, y, angle;
};

std::vector<Sprite> g_sprites;

// A strip of four 16 × 16 frames without alpha, so the masked rule turns its black rim clear.
plat::Pixmap MakeIconStrip() {
    plat::Pixmap px(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            const int fx = x % 16;
            const bool edge = fx == 0 || y == 0 || fx == 15 || y == 15;
            const uint32_t inside = 0xff000080u | uint32_t(fx * 16) << 16 | uint32_t(y * 16) << 8;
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Results {
    std::vector<double> ours, sdl, ratio;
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
    const std::string iconPath = dir + "sprite_bench_icons.png", ballPath = dir + "sprite_bench_ball.png";
    plat::common::SavePNG(MakeIconStrip(), iconPath, 6, false);
    plat::common::SavePNG(MakeBall(), ballPath, 6, true);
    plat::Handle iconImage = plat::LoadAnimImage(iconPath, 16, 16, 0, 4, plat::kMasked);
    plat::Handle ballImage = plat::LoadImage(ballPath, 0);
    // SDL_Renderer gets exactly the pixels our loader made of the same files.
    const plat::common::ImageFrames icon = plat::common::LoadFrameStrip(iconPath, 16, 16, 0, 1, true);
    const plat::common::ImageFrames ball = plat::common::LoadSingleImage(ballPath, false);
    plat::DeleteFile(iconPath);
    plat::DeleteFile(ballPath);
    if (!iconImage || !ballImage || !icon.Ok() || !ball.Ok()) {
        std::fprintf(stderr, "sprite_bench: cannot load the test images\n");
        return 1;
    }

    auto reference = plat::sdl::ReferenceRenderer::Create();
    if (!reference) {
        std::fprintf(stderr, "sprite_bench: SDL_Renderer is not available\n");
        return 1;
    }
    const int iconTexture = reference->AddTexture(icon.frames[0]);
    const int ballTexture = reference->AddTexture(ball.frames[0]);

    plat::SeedRnd(12345);
    g_sprites.resize(kMaxCount);
    for (Sprite& s : g_sprites)
        s = {float(plat::Rand(1, kWidth)), float(plat::Rand(1, kHeight)), float(plat::Rand(1, 360))};

    const Load loads[] = {
        {"(a) self-test 64x64 rotated alpha 0", iconImage, iconTexture, 64, true, 0, 0, 0, 0.0f},
        {"(b) 32x32 visible alpha", ballImage, ballTexture, 32, false, 255, 255, 255, 0.75f},
        {"(c) 64x64 visible rotated alpha 0.6", iconImage, iconTexture, 64, true, 255, 255, 255, 0.6f},
    };
    constexpr int kSelfTestLoad = 0, kVisibleRotatedLoad = 2;

    auto ours = [&](const Load& load, int n) {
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
    auto sdlRenderer = [&](const Load& load, int n) {
        reference->BeginFrame();
        for (int i = 0; i < n; ++i) {
            const Sprite& s = g_sprites[size_t(i)];
            reference->Draw(load.texture, s.x, s.y, load.size, load.size, load.rotate ? s.angle : 0.0f,
                            load.r, load.g, load.b, load.alpha);
        }
        reference->EndFrame();
    };

    std::printf("sprite_bench: %dx%d, SDL_Renderer driver %s\n", kWidth, kHeight,
                reference->DriverName());
    if (const char* ab = std::getenv("SPRITE_BENCH_AB")) {
        const int n = std::atoi(ab);
        for (const Load& load : loads) {
            std::vector<double> a, q, b;
            for (int k = 0; k < 20; ++k) {
                a.push_back(MeasureFrames([&] { ours(load, n); }));
                plat::sdl::batch::AllowPointSprites(false);
                q.push_back(MeasureFrames([&] { ours(load, n); }));
                plat::sdl::batch::AllowPointSprites(true);
                b.push_back(MeasureFrames([&] { sdlRenderer(load, n); }));
            }
            std::printf("%-38s n=%d  ours median %.2f ms (min %.2f)   ours without point sprites "
                        "median %.2f ms (min %.2f)   SDL_Renderer median %.2f ms (min %.2f)\n",
                        load.name, n, Median(a), Min(a), Median(q), Min(q), Median(b), Min(b));
        }
        plat::EndProcess(0);
    }

    const char* roundsText = std::getenv("SPRITE_BENCH_ROUNDS");
    const int rounds = std::clamp(roundsText ? std::atoi(roundsText) : 7, 1, 100);
    constexpr int kLoads = int(std::size(loads));
    Results results[kLoads];
    std::vector<double> budgets, budgetFps, costRatio;
    for (int round = 0; round < rounds; ++round) {
        for (int l = 0; l < kLoads; ++l) {
            const Load& load = loads[l];
            CountSearch oursSearch, sdlSearch;
            // Who goes first swaps from round to round, so neither always meets the machine's
            // state right after the other's frames.
            const bool oursFirst = round % 2 == 0;
            auto stepOurs = [&] {
                if (!oursSearch.Done())
                    oursSearch.Verdict(Holds([&](int n) { ours(load, n); }, oursSearch.Next()));
            };
            auto stepSdl = [&] {
                if (!sdlSearch.Done())
                    sdlSearch.Verdict(Holds([&](int n) { sdlRenderer(load, n); }, sdlSearch.Next()));
            };
            while (!oursSearch.Done() || !sdlSearch.Done()) {
                if (oursFirst) {
                    stepOurs();
                    stepSdl();
                } else {
                    stepSdl();
                    stepOurs();
                }
            }
            const double o = oursSearch.Best(), s = sdlSearch.Best();
            results[l].ours.push_back(o);
            results[l].sdl.push_back(s);
            results[l].ratio.push_back(s > 0 ? o / s : 0.0);
            if (l != kSelfTestLoad) continue;
            // Right after the self-test's count is known, before the machine's load moves on: its
            // budget drawn as visible sprites, in turns with the self-test's own sprites, so the
            // cost of the two compares under the same conditions.
            const int budget = int(o * kMainBudgetFactor);
            std::vector<double> visibleMs, selfTestMs;
            for (int k = 0; k < 3; ++k) {
                visibleMs.push_back(MeasureFrames([&] { ours(loads[kVisibleRotatedLoad], budget); }));
                selfTestMs.push_back(MeasureFrames([&] { ours(load, budget); }));
            }
            budgets.push_back(budget);
            budgetFps.push_back(1000.0 / Median(visibleMs));
            costRatio.push_back(Median(visibleMs) / Median(selfTestMs));
        }
        std::printf("round %d/%d done\n", round + 1, rounds);
        std::fflush(stdout);
    }

    std::printf("\nLargest sprite count holding 60 fps, %d rounds (min / median):\n", rounds);
    std::printf("| load | ours | SDL_Renderer | ours / SDL_Renderer |\n|---|---|---|---|\n");
    for (int l = 0; l < kLoads; ++l) {
        const Results& r = results[l];
        std::printf("| %s | %.0f / %.0f | %.0f / %.0f | %.2f / %.2f |\n", loads[l].name, Min(r.ours),
                    Median(r.ours), Min(r.sdl), Median(r.sdl), Min(r.ratio), Median(r.ratio));
    }
    const double fpsMedian = Median(budgetFps);
    std::printf("| (d) self-test main budget (0.7 x (a) ours, median %.0f) drawn as (c) | %.1f / %.1f "
                "fps | | %s |\n",
                Median(budgets), Min(budgetFps), fpsMedian,
                fpsMedian >= 60.0 * 0.9 ? "holds 60 fps within 10 %" : "DROPS BELOW 54 fps");
    std::printf("\nFrame time of (c) over (a) at that budget, in turns: min %.2f, median %.2f "
                "(1.00: the self-test's sprites cost what visible ones do)\n",
                Min(costRatio), Median(costRatio));
    reference.reset();
    plat::EndProcess(0);
}

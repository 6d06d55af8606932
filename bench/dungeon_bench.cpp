// Time to build and populate one dungeon: median over 20 seeds, and each stage's share. Runs on
// the test backend (no window), in a throw-away folder that receives the dungeon picture.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/dungeon.h"
#include "game/world.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/testing/test_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time from a to b in milliseconds as a double, so that stages shorter than a millisecond
// still register.
double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Sorts its own copy, so a stage's times keep their seed order; with an even count it averages the
// two middle values, e.g. 2, 5, 7, 9 gives 6.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One timed step of the build, run once per seed; each run's time is appended to times.
struct Stage {
    const char* name;
    std::function<void(int seed)> run;
    bool generation;  // false: the platform's PNG work
    std::vector<double> times;
};

}  // namespace

int main() {
    constexpr int Seeds = 20;
    plat::test::Reset();
    // The working directory moves into a fresh folder under the system temp directory, so the
    // picture the PNG stages write lands there and is removed at the end.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "drubble-dungeon-bench";
    std::filesystem::create_directories(root / "Files" / "042");
    plat::ChangeDir((root / "Files" / "042").string());

    plat::Pixmap picture;
    bool saved = false;
    // The stages run in the listed order every seed; the two picture stages share picture and
    // saved by reference, so the load runs only after the save in the same seed.
    std::vector<Stage> stages = {
        {"layout tries and region search", [](int seed) { LayoutDungeon(seed); }, true, {}},
        {"start cell", [](int) { ChooseStart(); }, true, {}},
        {"brightness", [](int) { BrightnessPass(); }, true, {}},
        {"void and collision", [](int) { CopyTraceToMap(); VoidAndCollisionPass(); PlaceCamera(); }, true, {}},
        {"monsters", [](int) { ColourGroups(); PlaceMonsters(); }, true, {}},
        {"furniture", [](int) { PlaceFurniture(); }, true, {}},
        {"exit", [](int) { PlaceExit(); }, true, {}},
        {"picture pixels", [&](int) { picture = DungeonPicture(); }, true, {}},
        {"weapons", [](int) { GiveStartingWeapons(); }, true, {}},
        {"picture PNG save", [&](int) {
             ++manydungeons;
             saved = plat::SavePixmapIndexedPNG(picture, DungeonPictureFile, 9);
         }, false, {}},
        {"picture PNG load", [&](int) {
             // Skipped when the save failed, so a near-zero load time then means there was no file
             // to read.
             if (saved) dungeonmap = plat::LoadImage(DungeonPictureFile, 1 | 2);
         }, false, {}},
    };

    std::vector<double> generation, total, whole;
    for (int s = 0; s < Seeds; ++s) {
        // Seeds step by 1000003 from 7: s = 0 gives 7, s = 1 gives 1000010.
        const int seed = 1000003 * s + 7;
        // The generator is reseeded to 0 before the stages and again before BuildMap, so both
        // passes of a seed draw the same numbers.
        plat::SeedRnd(0);
        double gen = 0, all = 0;
        for (Stage& st : stages) {
            const auto t0 = Clock::now();
            st.run(seed);
            const double ms = Ms(t0, Clock::now());
            st.times.push_back(ms);
            all += ms;
            // generation leaves out the two PNG stages, while all counts every stage.
            if (st.generation) gen += ms;
        }
        generation.push_back(gen);
        total.push_back(all);
        // BuildMap itself, to show the stages above are the whole of it.
        plat::SeedRnd(0);
        const auto t0 = Clock::now();
        BuildMap(seed);
        whole.push_back(Ms(t0, Clock::now()));
    }

    const double genMedian = Median(generation);
    std::printf("dungeon_bench: %d seeds, medians in ms\n", Seeds);
    for (const Stage& st : stages) {
        const double m = Median(st.times);
        // PNG stages print 0.0% and are kept out of the percentage's base.
        std::printf("  %-32s %8.2f  %5.1f%% of generation%s\n", st.name, m, st.generation ? 100 * m / genMedian : 0.0,
                    st.generation ? "" : " (platform PNG work, not counted)");
    }
    std::printf("  %-32s %8.2f  (aim: under 50)\n", "generation work", genMedian);
    std::printf("  %-32s %8.2f\n", "with the PNG save and load", Median(total));
    std::printf("  %-32s %8.2f\n", "BuildMap as called by a run", Median(whole));

    std::error_code ignored;
    // Leaves the folder before deleting it; the error_code overload of remove_all reports failure
    // without throwing, so a leftover folder does not end the run badly.
    plat::ChangeDir(root.parent_path().string());
    std::filesystem::remove_all(root, ignored);
    return 0;
}

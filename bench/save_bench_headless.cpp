// What one save costs on the real file system: the score file with a full board's worth of records
// (75, the most the board keeps of one combination) and the settings file, each written many times
// into a throw-away data tree. Median and p90 of every save, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "audio/sfx.h"
#include "engine/identity.h"
#include "engine/program.h"
#include "engine/settings.h"
#include "platform/files.h"
#include "platform/testing/test_backend.h"
#include "scores/scores.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSaves = 400;
constexpr int kRecords = 75;

template <typename Save>
void Measure(const char* what, Save save) {
    std::vector<double> times;
    for (int i = 0; i < kSaves; ++i) {
        const auto a = Clock::now();
        save();
        const auto b = Clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    }
    std::sort(times.begin(), times.end());
    const double median = (times[kSaves / 2 - 1] + times[kSaves / 2]) / 2;
    const double p90 = times[kSaves * 9 / 10];
    std::printf("%-36s median %8.3f ms   p90 %8.3f ms   (%d saves)\n", what, median, p90, kSaves);
}

}  // namespace

int main() {
    plat::test::Reset();
    // Beside the other temporary files, which on this machine are on the disk, not in memory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("drubble-save-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
    const std::filesystem::path game = root / "Files" / GameFolder(GameWeek);
    std::filesystem::create_directories(game);
    plat::ChangeDir(game.string());

    GetUniqueKey();
    RegName = "Benchmark";
    RegPass = "password";
    for (int i = 0; i < kRecords; ++i) {
        Scores r;
        r.Score = 1000L * i;
        r.Timestamp = 65151597909 - 60 * i;
        r.Name = "Player " + std::to_string(i);
        for (int k = 1; k <= 30; ++k) r.Best[k] = i * k;
        Highscores.push_back(r);
    }
    SetDefaultOptions();
    SetDefaultKeys();
    AuxDrivers = {"OpenAL Soft", "SDL audio"};

    Measure("SaveScores, 75 records", [] { SaveScores(); });
    Measure("SaveIni, default settings", [] { SaveIni(); });

    plat::ChangeDir(root.string());
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}

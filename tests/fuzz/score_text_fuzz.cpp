// Feeds arbitrary bytes to the scrambler, the record reader and the score file reader: scrambling
// must always turn back, a record read from any text must read the same again once written, and
// no score file may crash the reader.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "scores/score_file.h"
#include "scores/scores.h"
#include "tests/fuzz/scratch_file.h"

namespace {

bool SameRecord(const Scores& a, const Scores& b) {
    if (a.Score != b.Score || a.Timestamp != b.Timestamp || a.Badges != b.Badges || a.Name != b.Name ||
        a.Level != b.Level || a.GameMode != b.GameMode || a.GameFlags != b.GameFlags || a.Quit != b.Quit)
        return false;
    for (int k = 0; k <= 30; ++k)
        if (a.Best[k] != b.Best[k]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (chdir(fuzz::MakeScratchFolder().c_str()) != 0) std::abort();
    GetUniqueKey();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    Unscramble(text);
    Unscramble(text, RegKey);
    if (!text.empty() && Unscramble(Scramble(text)) != text) std::abort();

    Scores first;
    if (ParseRecord(text, first)) {
        Scores again;
        if (!ParseRecord(RecordText(first), again) || !SameRecord(first, again)) std::abort();
    }

    fuzz::WriteWhole("nuscores.dat", data, size);
    ScoresLoaded = 0;
    Highscores.clear();
    LoadScores();
    return 0;
}

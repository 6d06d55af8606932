// Feeds arbitrary bytes to the song-rule reader as a rule file's text: a file is read unless it is
// too large, what it keeps stays inside the tables' limits, and the patterns built from it never read
// outside their lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "audio/music.h"
#include "audio/music_tables.h"
#include "audio/song_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ZovM_SongRules rules = ZovM_ReadRules(text);
    if (!rules.error.empty()) {
        if (size <= ZovM_MaxRuleBytes) std::abort();  // only size refuses a file
        for (const auto& lines : rules.lines)
            if (!lines.empty()) std::abort();  // a refused file keeps nothing
        return 0;
    }
    for (int s = 0; s < ZovM_SectionCount; ++s) {
        if (rules.lines[s].size() > static_cast<size_t>(ZovM_LinesPerSection)) std::abort();
        if (rules.stretch[s] < -2 || rules.stretch[s] > 2) std::abort();
        for (const std::string& line : rules.lines[s])
            if (line.size() > ZovM_MaxRuleLine || line.find('"') != std::string::npos) std::abort();
    }
    // A few patterns of a song from these rules, seeded from the input's length.
    for (int s = 0; s < ZovM_SectionCount; ++s) {
        ZovM_Many[s] = static_cast<int>(rules.lines[s].size());
        ZovM_Stretch[s] = rules.stretch[s];
        for (int k = 0; k < ZovM_Many[s]; ++k) ZovM_Set[s * 1000 + k + 1] = rules.lines[s][k];
    }
    ZovM_SongSeed = static_cast<int>(size * 2654435761u);
    ZovM_SongAt = ZovM_PatternAt = -1;
    ZovM_Chord.clear();
    for (int i = 0; i < 3; ++i) ZovM_NextPattern();
    return 0;
}

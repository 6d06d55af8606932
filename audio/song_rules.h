// The song-rule reader: the text of a "music/<name>.ini" file in, its sections' pattern lines and
// STRETCH rules out. It takes the text rather than a file so that it can be fed any bytes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "audio/music_tables.h"

struct ZovM_SongRules {
    std::vector<std::string> lines[ZovM_SectionCount];  // at most ZovM_LinesPerSection each
    int stretch[ZovM_SectionCount] = {-1, -1, -1, -1, -1};
    std::string error;  // why the file cannot be used; empty when it can
};

// Files beyond these limits are not song rules: the largest useful file is a few hundred KB.
inline constexpr size_t ZovM_MaxRuleBytes = 1 << 20;
inline constexpr size_t ZovM_MaxRuleLine = 1024;

// Lines end in LF or CR LF. A file is refused (with `error` set) when it holds control characters
// other than tab and line ends, a line longer than ZovM_MaxRuleLine, more than ZovM_MaxRuleBytes,
// or lacks one of the five section headers.
ZovM_SongRules ZovM_ReadRules(std::string_view text);

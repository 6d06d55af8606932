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

// The longest line read, without its line end; a longer line is ignored like any line not understood.
inline constexpr size_t ZovM_MaxRuleLine = 1024;
// The largest file read: five full sections, each a header, a STRETCH rule and ZovM_LinesPerSection
// pattern lines, every line at the length limit and ending in CR LF. Anything larger is not a song.
inline constexpr size_t ZovM_MaxRuleBytes =
    static_cast<size_t>(ZovM_SectionCount) * (ZovM_LinesPerSection + 2) * (ZovM_MaxRuleLine + 2);

// Lines end in LF or CR LF; a UTF-8 byte-order mark at the start is skipped. Every other byte is a
// character of its line. A section without a header is empty. Only a file larger than
// ZovM_MaxRuleBytes is refused (with `error` set and nothing kept).
ZovM_SongRules ZovM_ReadRules(std::string_view text);

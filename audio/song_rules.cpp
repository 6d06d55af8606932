// Song-rule files: section headers, STRETCH rules and quoted pattern lines; everything else is
// ignored, as hand-written files are full of notes to their author.
#include "audio/song_rules.h"

#include <cctype>

namespace {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const char* const kSectionNames[ZovM_SectionCount] = {"DRUMS", "CHORDS", "BASS", "MELODY", "ACCOMPANY"};

// The section a header names, or −1 for any other header.
int SectionOf(std::string_view line) {
    std::string name = Upper(line);
    std::erase(name, ']');
    for (int s = 0; s < ZovM_SectionCount; ++s)
        if (name == std::string("[") + kSectionNames[s]) return s;
    return -1;
}

// A STRETCH rule by the end of the line, or `current` when the line names none.
int StretchOf(const std::string& upper, int current) {
    if (EndsWith(upper, "FALSE")) return 0;
    if (EndsWith(upper, "RANDOM+")) return 2;
    if (EndsWith(upper, "RANDOM")) return 1;
    if (EndsWith(upper, "DOUBLE")) return -2;
    return current;
}

}  // namespace

ZovM_SongRules ZovM_ReadRules(std::string_view text) {
    ZovM_SongRules rules;
    if (text.size() > ZovM_MaxRuleBytes) {
        rules.error = "larger than " + std::to_string(ZovM_MaxRuleBytes) + " bytes";
        return rules;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark, which would hide the first header.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int section = -1;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        if (raw.size() > ZovM_MaxRuleLine) continue;
        const std::string_view line = Trim(raw);
        if (line.empty()) continue;
        if (line.front() == '[') {
            const int named = SectionOf(line);
            if (named >= 0) section = named;
            continue;
        }
        if (section < 0) continue;
        const std::string upper = Upper(line);
        if (upper.starts_with("STRETCH")) {
            rules.stretch[section] = StretchOf(upper, rules.stretch[section]);
        } else if (line.front() == '"') {
            auto& lines = rules.lines[section];
            if (lines.size() >= static_cast<size_t>(ZovM_LinesPerSection)) continue;
            std::string stored(line);
            std::erase(stored, '"');
            lines.push_back(std::move(stored));
        }
    }
    return rules;
}

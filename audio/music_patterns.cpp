// Songs and their patterns: the seeded line pickers, the start of a song and the pattern builder.
// Every choice is drawn from a generator seeded by the song's seed and its position, so a seed
// always yields the same song.
#include <cstdint>
#include <string>

#include "audio/music.h"
#include "audio/music_tables.h"
#include "audio/song_rules.h"
#include "engine/debug_log.h"
#include "engine/frame.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {

// In unsigned 32-bit arithmetic: a large seed times 1024 wraps instead of overflowing.
void SeedAt(int salt) {
    const uint32_t seed = static_cast<uint32_t>(ZovM_SongSeed) * 1024u + static_cast<uint32_t>(ZovM_PatternAt) +
                          static_cast<uint32_t>(ZovM_SongAt) + static_cast<uint32_t>(salt);
    plat::SeedRnd(static_cast<int32_t>(seed));
}

// A draw from 1 to `count`, or 0 without a draw when there is nothing to draw from (the
// platform's draw would swap the bounds and answer 1, a line or sample that does not exist).
int DrawFrom1(int count) { return count >= 1 ? plat::Rand(1, count) : 0; }

std::string Stretched(const std::string& line) {
    std::string out;
    out.reserve(line.size() * 2);
    for (char c : line) {
        out.push_back(c);
        out.push_back(' ');
    }
    return out;
}

std::string PickLine(int section, int k, bool stretches) {
    SeedAt(k);
    const int64_t skip = static_cast<int64_t>(k) + 4 * static_cast<int64_t>(ZovM_SongAt);
    for (int64_t i = 0; i < skip; ++i) plat::Rand(0, 1000);
    const int pick = DrawFrom1(ZovM_Many[section]);
    if (pick == 0) return std::string();
    std::string line = ZovM_Set[section * 1000 + pick];
    if (!stretches) return line;
    const int r = plat::Rand(0, 2);
    const int rule = ZovM_Stretch[section];
    if (rule < 0 || (rule > 0 && r > 0)) line = Stretched(line);
    if (rule == -2 || (rule == 2 && r == 2)) line = Stretched(line);
    return line;
}

// Reads the rule file whole, but no more of it than shows it to be larger than a rule file can be.
bool ReadRuleFile(const std::string& path, std::string& text) {
    plat::TextReader in(path);
    if (!in.Good()) return false;
    text = in.ReadBytes(ZovM_MaxRuleBytes + 1);
    return true;
}

// Character `index` (0-based) of a line taken round and round; a line of length 0 has none.
char Cycled(const std::string& line, int64_t index) {
    if (line.empty()) return ' ';
    return line[static_cast<size_t>(index % static_cast<int64_t>(line.size()))];
}

void NewChordSequence() {
    for (int i = 1; i <= 3; ++i) ZovM_PatternUse[i] = DrawFrom1(ZovM_PatternHave[i]);
    ZovM_PatternAt = 1;
    ZovM_Chord = ZovM_Chords(13);
    for (int i = 0; i < 20; ++i) {
        ZovM_Mute[i] = ZovM_MuteAhead[i];
        ZovM_MuteAhead[i] = plat::Rand(0, 1);
        ZovM_MuteAheadGo[i] = plat::Rand(1, 2);
    }
    // At least one drum set, and the bass or the melody, always play.
    if (ZovM_Mute[0] == 1 && ZovM_Mute[1] == 1) ZovM_Mute[plat::Rand(0, 1)] = 0;
    if (ZovM_Mute[2] == 1 && ZovM_Mute[3] == 1) ZovM_Mute[plat::Rand(2, 3)] = 0;
    ZovM_DrumloopA = ZovM_DrumLoop(3);
    ZovM_DrumloopB = ZovM_DrumLoop(7);
    ZovM_BassBeat = ZovM_BassRhythm(13);
    ZovM_MelodyBeat = ZovM_MelodyTune(19);
    ZovM_MelodyBeatB = ZovM_AccompanyTune(29);
}

}  // namespace

std::string ZovM_DrumLoop(int k) { return PickLine(ZovM_Drums, k, true); }
std::string ZovM_Chords(int k) { return PickLine(ZovM_ChordSection, k, false); }
std::string ZovM_BassRhythm(int k) { return PickLine(ZovM_Bass, k, true); }
std::string ZovM_MelodyTune(int k) { return PickLine(ZovM_Melody, k, true); }
std::string ZovM_AccompanyTune(int k) { return PickLine(ZovM_Accompany, k, true); }

int ZovM_NextPattern() {
    SeedAt(0);
    ++ZovM_SongAt;
    ++ZovM_PatternAt;
    if (ZovM_Chord.empty() || ZovM_PatternAt > static_cast<int>(ZovM_Chord.size() / 4)) NewChordSequence();

    const std::string* drums[2] = {&ZovM_DrumloopA, &ZovM_DrumloopB};
    const std::string* tunes[3] = {&ZovM_BassBeat, &ZovM_MelodyBeat, &ZovM_MelodyBeatB};
    // Melodic lines run on through the patterns of a chord sequence; drum lines start afresh.
    const int64_t runOn = 64 * (static_cast<int64_t>(ZovM_PatternAt) - 1);
    for (int r = 0; r < 64; ++r) {
        for (int t = 0; t < 2; ++t) {
            const char c = Cycled(*drums[t], r);
            ZovM_Pattern[t * 70 + r] = (c >= '0' && c <= '9') ? static_cast<float>(c - '0') : 0.0f;
        }
        for (int t = 2; t < 5; ++t) {
            const char c = Cycled(*tunes[t - 2], r + runOn);
            ZovM_Pattern[t * 70 + r] = c == ' ' ? 0.0f : ZovM_NoteVal(c);
        }
    }
    return 0;
}

int ZovM_NewSong(const std::string& name, int seed, int tempo) {
    const std::string path = "music/" + name + ".ini";
    // Checked before anything is cleared: a song that cannot start leaves the current one playing.
    std::string text;
    if (plat::FileType(path) != plat::FileKind::File || !ReadRuleFile(path, text)) {
        Debug("\tNo song rules " + path);
        return 0;
    }
    ZovM_SongRules rules = ZovM_ReadRules(text);
    if (!rules.error.empty()) {
        Debug("\tSong rules " + path + " not used: " + rules.error);
        return 0;
    }
    for (int s = 0; s < ZovM_SectionCount; ++s) {
        ZovM_Many[s] = static_cast<int>(rules.lines[s].size());
        ZovM_Stretch[s] = rules.stretch[s];
        for (int k = 0; k < ZovM_Many[s]; ++k) ZovM_Set[s * 1000 + k + 1] = std::move(rules.lines[s][k]);
    }

    if (seed == -1) seed = static_cast<int>(static_cast<uint32_t>(MMillisecs()));
    plat::SeedRnd(static_cast<int32_t>(static_cast<uint32_t>(seed) * 1024u));
    ZovM_SongSeed = seed;
    ZovM_StereoSeperation = 0.3f;
    ZovM_Chord.clear();
    ZovM_SongAt = ZovM_PatternAt = ZovM_RowAt = -1;
    ZovM_BeatAt = MMillisecs();
    ZovM_Tempo = tempo / 2;
    for (int i = 0; i < 20; ++i) ZovM_MuteAhead[i] = plat::Rand(0, 1);
    ZovM_NextPattern();
    ZovM_BeatAt = MMillisecs() + 250;  // the first row sounds a quarter second after the start
    ZovM_Playing = 1;
    return 0;
}

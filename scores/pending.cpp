// Score routines that the engine already calls. The score file, the scrambler and the board arrive
// with the scores work; until then there is no score list to load, save or show.
#include "scores/scores.h"

std::string GameUniqueKey;

// These return 0 without side effects, so GameUniqueKey stays empty and no score list is read,
// written or drawn.
int GetUniqueKey() { return 0; }
int LoadScores() { return 0; }
int SaveScores() { return 0; }
int Graph(int, int, int, int, int, int) { return 0; }

int GameMode = 0, GameLevel = 0, GameFlags = 0;
int fscroll = 0;
int HoldMe = 0;
int intextedit = 0;

std::list<Scores> Highscores;
std::list<Scores> AltScores;
Scores* High = nullptr;
int score = 0;
int Mybadges = 0;
int64_t Timestamp(const std::string&) { return 0; }

// Stand-ins for the scrambler, the record text, the downloaded board and text entry, which arrive
// with the scores work.
#include "engine/popups.h"
#include "engine/strings.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "scores/score_file.h"
#include "scores/scrambler.h"

const std::string GameKey = "Tweakle, Tweaky, Tweakish, Twea";
const std::string RegKey = "W7QT2LM9";
const std::string kBestSeparator = "~[@+\xA5!Q38kR6#";
int ScoresLoaded = 0;
const Scores* ThisIsHigh = nullptr;

// Writes the key, then the text, as two upper-case hex digits per byte, high half first: an empty
// key and the text "A" (code 65) give "41". The result is twice the combined length and carries no
// checksum.
std::string Scramble(const std::string& text, const std::string& key) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : key + text) {
        out += kHex[static_cast<unsigned char>(c) >> 4];
        out += kHex[static_cast<unsigned char>(c) & 15];
    }
    return out;
}
// Every line comes back as "XXX", which ParseRecord rejects because it holds no "|".
std::string Unscramble(const std::string&, const std::string&) { return "XXX"; }

std::string RecordText(const Scores& r) {
    std::string text = std::to_string(r.Score) + "|" + r.Name + "|" + std::to_string(r.Badges) + "|" +
                       std::to_string(r.Timestamp) + "|" + std::to_string(r.Level) + "|" +
                       std::to_string(r.GameMode) + "|" + std::to_string(r.GameFlags) + "|" +
                       std::to_string(r.Quit) + kBestSeparator;
    // Best entries 1–30 are joined by "|", so the text ends with entry 30 and has no trailing
    // separator.
    for (int k = 1; k <= 30; ++k) {
        if (k > 1) text += "|";
        text += std::to_string(r.Best[k]);
    }
    return text;
}

namespace {
// INT32_MIN has no positive counterpart, so it saturates to INT32_MAX.
int32_t AbsInt(int32_t v) { return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v; }
int32_t AbsField(const std::string& field) { return AbsInt(plat::TextToInt(field)); }
}  // namespace

bool ParseRecord(const std::string& text, Scores& r) {
    const std::string main = SplitText(text, kBestSeparator, 1);
    // A text without "|" is not a record and leaves r untouched.
    if (main.find('|') == std::string::npos) return false;
    const std::string best = SplitText(text, kBestSeparator, 2);
    auto field = [&](int n) { return SplitText(main, "|", n); };
    r.Score = plat::TextToLong(field(1));
    r.Name = TrimText(field(2));
    // Every field but Score and Timestamp is stored as an absolute value, so "-5" reads as 5.
    r.Badges = AbsField(field(3));
    r.Timestamp = plat::TextToLong(field(4));
    r.Level = AbsField(field(5));
    r.GameMode = AbsField(field(6));
    r.GameFlags = AbsField(field(7));
    r.Quit = AbsField(field(8));
    for (int k = 1; k <= 30; ++k) r.Best[k] = AbsField(SplitText(best, "|", k));
    return true;
}

int AltGraph(int, int, int, int, int, int) { return 0; }

std::string Inputter(const std::string& text) {
    std::string result = text;
    const int c = plat::GetChar();
    if (c >= 32) result += static_cast<char>(c);
    // Each call adds at most one character, dropping codes below 32. When key 8 is hit, it then
    // removes the last character, including one just added.
    if (plat::KeyHit(8) && !result.empty()) result.pop_back();
    return result;
}

int Scores::Compare(const Scores* other) const {
    if (other == nullptr) return 1;
    // A larger Timestamp counts as newer and yields −1, so an ascending sort puts the newest
    // first.
    return Timestamp > other->Timestamp ? -1 : (Timestamp < other->Timestamp ? 1 : 0);
}

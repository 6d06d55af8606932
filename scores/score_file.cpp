#include "scores/score_file.h"

#include <cstdint>
#include <string>

#include "engine/debug_log.h"
#include "engine/program.h"
#include "engine/strings.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "scores/scores.h"

int ScoresLoaded = 0;
const std::string kBestSeparator = "~[@+\xA5!Q38kR6#";

namespace {

const std::string kFileName = "nuscores.dat";

// Absolute value that cannot overflow: the most negative value saturates.
int32_t AbsInt(int32_t v) { return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v; }

int32_t AbsField(const std::string& field) { return AbsInt(plat::TextToInt(field)); }

void WriteScoreFile(plat::TextWriter& file) {
    file.WriteLine(Scramble(RegName + "|" + RegPass, RegKey));
    // High is left alone: the file is also saved as each run's record is added, and High then
    // names that record.
    for (const Scores& record : Highscores) {
        if (record.GameMode < 0) continue;  // a record of the downloaded table
        file.WriteLine(Scramble(RecordText(record)));
    }
}

}  // namespace

std::string RecordText(const Scores& r) {
    std::string text = std::to_string(r.Score) + "|" + r.Name + "|" + std::to_string(r.Badges) + "|" +
                       std::to_string(r.Timestamp) + "|" + std::to_string(r.Level) + "|" +
                       std::to_string(r.GameMode) + "|" + std::to_string(r.GameFlags) + "|" +
                       std::to_string(r.Quit) + kBestSeparator;
    for (int k = 1; k <= 30; ++k) {
        if (k > 1) text += "|";
        text += std::to_string(r.Best[k]);
    }
    return text;
}

bool ParseRecord(const std::string& text, Scores& r) {
    // Cut at the token by hand: the field splitter starts a field one character after the start of
    // a longer delimiter, which would glue the token's tail to the first best value and lose it.
    const size_t cut = text.find(kBestSeparator);
    const std::string main = text.substr(0, cut);
    if (main.find('|') == std::string::npos) return false;
    const std::string best = cut == std::string::npos ? "" : text.substr(cut + kBestSeparator.size());
    auto field = [&](int n) { return SplitText(main, "|", n); };
    r.Score = plat::TextToLong(field(1));
    r.Name = TrimText(field(2));
    r.Badges = AbsField(field(3));
    r.Timestamp = plat::TextToLong(field(4));
    r.Level = AbsField(field(5));
    r.GameMode = AbsField(field(6));
    r.GameFlags = AbsField(field(7));
    r.Quit = AbsField(field(8));
    for (int k = 1; k <= 30; ++k) r.Best[k] = AbsField(SplitText(best, "|", k));
    return true;
}

int SaveScores() {
    SortNewestFirst(Highscores);
    // Whole or not at all: a crash, a kill, a power cut or a full disk while writing leaves the
    // previous scores in place rather than an empty or cut-off file. Owner-only: the account line
    // holds the password.
    switch (plat::SaveReplacing(kFileName, WriteScoreFile, true)) {
    case plat::SaveResult::NotWritten:
        Debug("\tCould not write " + kFileName + " (the previous scores are kept)");
        break;
    case plat::SaveResult::NotReplaced:
        Debug("\tCould not replace " + kFileName + " (the previous scores are kept)");
        break;
    case plat::SaveResult::Saved: break;
    }
    return 0;
}

int LoadScores() {
    // Every finished run is saved as it is added, so after the first load the list in memory holds
    // all the file holds and more: reading the file again would only drop the newest runs.
    if (ScoresLoaded != 0) return 0;
    ScoresLoaded = 1;
    if (plat::FileType(kFileName) != plat::FileKind::File) return 0;
    plat::TextReader file(kFileName);
    if (!file.Good()) {
        Debug("\tCould not read " + kFileName);
        return 0;
    }

    const std::string account = Unscramble(file.ReadLine(), RegKey);
    RegName = SplitText(account, "|", 1);
    RegPass = SplitText(account, "|", 2);

    Highscores.clear();
    High = nullptr;
    int count = 0;
    while (!file.Eof()) {
        // Every line goes through the checksums: a short line is no record, whatever it holds.
        const std::string line = Unscramble(file.ReadLine());
        Scores record;
        if (!ParseRecord(line, record)) continue;
        ++count;
        if (count == 1) MyName = record.Name;
        Highscores.push_back(record);
        High = &Highscores.back();
    }
    SortNewestFirst(Highscores);
    return 0;
}

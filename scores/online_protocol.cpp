// The score service's requests and the reading of its replies. Replies are untrusted: every field
// is bounded before it reaches the downloaded list or the screen.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/identity.h"
#include "engine/name_entry.h"
#include "engine/program.h"
#include "engine/strings.h"
#include "platform/runtime.h"
#include "scores/http_client.h"
#include "scores/online.h"
#include "scores/score_file.h"
#include "scores/score_tables.h"
#include "scores/scores.h"
#include "scores/scrambler.h"

namespace {
const char* const kServiceHost = "scores.fenwix.invalid";
constexpr int kServicePort = 80;
}  // namespace

std::string ScoreServerHost = kServiceHost;
int ScoreServerPort = kServicePort;
plat::NetLimits ScoreServerLimits;
int motds = 0;
int ServerFailed = 0;

void ResetOnlineGlobals() {
    ScoreServerHost = kServiceHost;
    ScoreServerPort = kServicePort;
    ScoreServerLimits = {};
    motds = 0;
    ServerFailed = 0;
}

namespace {

constexpr size_t kMessageLine = 64;   // characters of a message line kept
constexpr int kMessageLines = 19;
constexpr int kTableEntries = 30;

// Control characters draw as nothing useful and could stand in for line ends: dropped.
std::string Printable(const std::string& text, size_t most) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127) continue;
        if (out.size() == most) break;
        out += ch;
    }
    return out;
}

std::string Request(const std::string& path) {
    Thttp http;
    std::string reply;
    if (http.Open(ScoreServerHost, 0, ScoreServerPort, ScoreServerLimits) == 1) reply = http.Get(path);
    http.Close();
    // Every answer of a web server starts with its status line, so an empty reply means the
    // service was not reached (or its reply broke a limit and was dropped).
    ServerFailed = reply.empty() ? 1 : 0;
    return ReplyBody(reply);
}

// The most negative value has no opposite: it saturates.
int32_t AbsoluteValue(int32_t v) { return v >= 0 ? v : (v == INT32_MIN ? INT32_MAX : -v); }

bool AccountTooShort() { return RegName.size() < 4 || RegPass.size() < 4; }

}  // namespace

void CleanAccountFields() {
    static const std::string kUnsafe = "*\"'-+&?{}[]~#\\/:;";
    for (std::string* field : {&RegName, &RegPass})
        for (char& ch : *field)
            if (kUnsafe.find(ch) != std::string::npos) ch = '_';
}

std::string Credentials() { return Scramble(RegName + "|" + RegPass, RegKey); }

std::string UploadRecordText(const Scores& record) {
    std::string text = RecordText(record);
    // The best values hold only digits and bars, so the last token is the separator.
    const size_t at = text.rfind(kBestSeparator);
    if (at != std::string::npos) text.replace(at, kBestSeparator.size(), "|" + kBestSeparator + "|");
    return text;
}

std::string ServerSend2(const std::string& input) {
    CleanAccountFields();
    ServerFailed = 0;
    if (AccountTooShort()) return "WRONG PASSWORD";
    return Request("/kavscore/login.php?week=" + std::to_string(GameWeek) + "&input=" + input);
}

std::string ServerSend(const std::string& input) {
    CleanAccountFields();
    ServerFailed = 0;
    if (AccountTooShort()) return "WRONG PASSWORD";
    return Request("/kavscore/scores.php?Week=" + std::to_string(GameWeek) + "&Input=" + input);
}

std::string ServerGet(const std::string& tableId) {
    CleanAccountFields();
    return Request("/kavscore/tables/" + std::to_string(GameWeek) + "/" + tableId + ".txt");
}

std::string ReplyBody(const std::string& reply) {
    std::string body;
    bool on = false;
    size_t p = 0;
    while (p < reply.size()) {
        if (p + 1 < reply.size() && reply[p] == '\n' && reply[p + 1] == '\n') {
            on = !on;
            p += 2;
        }
        if (on && p < reply.size()) body += reply[p];
        ++p;
    }
    return body;
}

bool LoginSucceeded(const std::string& body) {
    return body.rfind("Password Correct", 0) == 0 || body.rfind("Welcome!", 0) == 0;
}

void ReadMessageOfTheDay(const std::string& body) {
    motds = 0;
    const std::string message = SplitText(body, "|", 2);
    // Lines past the last one shown change nothing, so a message of many thousands of lines is not
    // walked to its end.
    // Past the last line the splitter answers the whole text again when it holds no line feed, so
    // a one-line message would show twice.
    const int most = message.find('\n') == std::string::npos ? 1 : kMessageLines;
    for (int n = 1; motds < most; ++n) {
        const std::string line = SplitText(message, "\n", n);
        if (line.empty() || line == "-+-") break;
        MOTD[++motds] = Printable(TrimText(line), kMessageLine);
    }
}

void UploadBest() {
    if (ThisIsHigh == nullptr) return;
    ServerSend(Scramble(RegName + "|" + Credentials() + "|" + UploadRecordText(*ThisIsHigh), ""));
}

int ReadTable(const std::string& body, int& uploaded) {
    int count = 0;
    for (int k = 1; k <= kTableEntries; ++k) {
        const std::string main = SplitText(body, "\n", 2 * k - 1);
        const std::string best = SplitText(body, "\n", 2 * k);
        if (main.find('|') == std::string::npos) continue;
        ++count;
        Scores r;
        ParseRecord(main, r);
        for (int j = 1; j <= 30; ++j) r.Best[j] = AbsoluteValue(plat::TextToInt(SplitText(best, "|", j)));
        // As long as a name the name screen takes: the details box shows the whole of it.
        r.Name = Printable(r.Name, kMaxNameLength);
        // Stored as −(mode + 1), which must stay a valid negative number for the largest mode.
        r.GameMode = -(std::min<int32_t>(r.GameMode, INT32_MAX - 1) + 1);
        AltScores.push_back(r);
        if (uploaded == 0 && ThisIsHigh != nullptr && ThisIsHigh->Score >= r.Score) {
            UploadBest();
            ++uploaded;
        }
    }
    return count;
}

void DownloadTable(int& uploaded) {
    const std::string body =
        ServerGet(std::to_string(GameMode + 100 * GameLevel + 1000 * GameFlags));
    // No reply is no news about the table: uploading on it would only fail the same way.
    if (ServerFailed == 1) return;
    if (UpperText(body).find("<HEAD>") != std::string::npos) {
        // The service's page for a combination that has no table yet.
        if (ThisIsHigh != nullptr) {
            UploadBest();
            ++uploaded;
        }
        return;
    }
    const int count = ReadTable(body, uploaded);
    if (uploaded == 0 && count < kTableEntries && ThisIsHigh != nullptr) {
        UploadBest();
        ++uploaded;
    }
    SortNewestFirst(Highscores);
    SortNewestFirst(AltScores);
}

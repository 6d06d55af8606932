// Feeds arbitrary bytes to the score-service reply readers as a whole reply and checks that what
// they keep stays inside its bounds: the message of the day and the downloaded table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/name_entry.h"
#include "scores/online.h"
#include "scores/score_tables.h"
#include "scores/scores.h"

namespace {

bool Printable(const std::string& text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const std::string body = ReplyBody(reply);
    if (body.size() > reply.size()) std::abort();

    ReadMessageOfTheDay(body);
    if (motds < 0 || motds > 19) std::abort();
    for (int n = 1; n <= motds; ++n)
        if (MOTD[n].size() > 64 || !Printable(MOTD[n])) std::abort();

    // Without a local best record the table reader never uploads, so nothing reaches the network.
    ThisIsHigh = nullptr;
    AltScores.clear();
    int uploaded = 0;
    const int count = ReadTable(body, uploaded);
    if (count < 0 || count > 30 || AltScores.size() != static_cast<size_t>(count) || uploaded != 0)
        std::abort();
    for (const Scores& r : AltScores) {
        // Downloaded records keep a negative mode, which keeps them out of the score file.
        if (r.GameMode >= 0 || r.Name.size() > kMaxNameLength || !Printable(r.Name)) std::abort();
        if (r.Badges < 0 || r.Level < 0 || r.GameFlags < 0 || r.Quit < 0) std::abort();
        for (int j = 1; j <= 30; ++j)
            if (r.Best[j] < 0) std::abort();
    }
    return 0;
}

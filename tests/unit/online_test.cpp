// The score service's requests and replies, and the Online tab of the title screen, against a
// scripted score service on the loopback address.
#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/name_entry.h"
#include "engine/selftest.h"
#include "engine_fixture.h"
#include "platform/input.h"
#include "platform/net.h"
#include "platform/runtime.h"
#include "platform/testing/loopback_server.h"
#include "platform/testing/test_backend.h"
#include "scores/online.h"
#include "scores/score_file.h"
#include "scores/score_tables.h"
#include "scores/scores.h"
#include "scores/scrambler.h"

namespace {

using enginetest::EngineTest;
using enginetest::TempFolder;
namespace pt = plat::test;

// A score service: answers by the requested path and keeps every request.
struct FakeService {
    // The default login reply starts with one of the greetings that LoginSucceeded accepts; the
    // text after the bar becomes the message of the day, so the tab tests expect MOTD[1] to be
    // "Hello there" and MOTD[2] to be "Second line".
    std::string login = pt::HttpReply("Welcome!|Hello there\nSecond line");
    // Runs after the request has been read.
    pt::LoopbackServer::Handler table = [](pt::ServerLink& link) { link.Send(pt::HttpReply("")); };
    // Any request that is neither a table nor a login gets this reply, so uploads to scores.php
    // land here.
    std::string upload = pt::HttpReply("OK");
    // Where the service stops reading a request; anything after it stays unread.
    std::string requestEnd = "\r\n";

    // The handler captures this and reads login, table, upload and requestEnd on every connection,
    // so they must be set before requests arrive and the service must outlive them; Start also
    // points the game's ScoreServerHost and ScoreServerPort at this server, so the most recently
    // started service gets all traffic.
    void Start() {
        server = std::make_unique<pt::LoopbackServer>([this](pt::ServerLink& link) {
            // With the default "\r\n" the whole request is read, because RequestLine shows
            // requests ending in "\n\n\r\n"; a shorter end leaves bytes unread.
            const std::string request = link.ReadRequest(requestEnd);
            // Table paths are matched first, then the login; everything else falls through to the
            // upload reply.
            if (request.find("/kavscore/tables/") != std::string::npos) {
                table(link);
            } else if (request.find("/kavscore/login.php") != std::string::npos) {
                link.Send(login);
            } else {
                link.Send(upload);
            }
        });
        ScoreServerHost = "127.0.0.1";
        ScoreServerPort = server->Port();
    }
    // Requests come back in arrival order, which lets the first test index them as login, upload,
    // table.
    std::vector<std::string> Requests() const { return server->Requests(); }
    // Counts requests by substring, e.g. Count("scores.php") is the number of uploads and
    // Count("/tables/") the number of downloads.
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& r : Requests())
            if (r.find(what) != std::string::npos) ++n;
        return n;
    }
    // Declared last, so it is destroyed first and its handler cannot run on the strings above
    // after they are gone.
    std::unique_ptr<pt::LoopbackServer> server;
};

// Table handlers: the request has been read by the service before they run.
pt::LoopbackServer::Handler Send(std::string reply) {
    // The reply is captured by value, so the handler keeps its own copy for every connection.
    return [reply](pt::ServerLink& link) { link.Send(reply); };
}

// One table entry is two lines: eight record fields, then thirty Best values; Entry(900, "Zed")
// gives "900|Zed|3|1000|0|0|0|0" followed by "1|2|...|30".
std::string Entry(int64_t score, const std::string& name, int mode = 0) {
    return std::to_string(score) + "|" + name + "|3|1000|0|" + std::to_string(mode) + "|0|0\n" +
           "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30\n";
}

// Scores fall by one per entry, so Table(3, 1000) holds 1000, 999 and 998 under the names P0, P1
// and P2.
std::string Table(int entries, int64_t score) {
    std::string body;
    for (int k = 0; k < entries; ++k) body += Entry(score - k, "P" + std::to_string(k));
    return pt::HttpReply(body);
}

// The fixture gives each test the account Anna/secret and a best local record of score 500, which
// the upload rule compares against downloaded tables.
class OnlineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both fields are four characters or longer; the short-field test shows a three-character
        // name or password is refused.
        RegName = "Anna";
        RegPass = "secret";
        best_.Score = 500;
        best_.Name = "Anna";
        best_.Timestamp = 77;
        // ThisIsHigh points at best_, so a test changes the uploaded record by editing best_.
        ThisIsHigh = &best_;
    }

    // The exact bytes the game sends: LF-separated header lines, a blank line, then a final CR LF
    // that the service's requestEnd either reads or leaves unread.
    static std::string RequestLine(const std::string& path) {
        return "GET /" + path + " HTTP/1.0\nHost: 127.0.0.1\nUser-Agent: VorpexThttp/1.0\n\n\r\n";
    }

    Scores best_;
    FakeService service_;
};

TEST_F(OnlineTest, RequestsCarryTheirPathsAndScrambledInputsByteForByte) {
    service_.Start();
    RegName = "Ann/a:";
    // Scrambled with an empty key; the name in it is already cleaned, because the request must
    // equal this string byte for byte.
    const std::string input = Scramble("Ann_a_|" + Credentials(), "");
    EXPECT_EQ(ServerSend2(input), "Welcome!|Hello there\nSecond line");
    EXPECT_EQ(RegName, "Ann_a_") << "a slash and a colon are sent, and kept, as underscores";
    // The upload goes to scores.php with a capitalised Input= parameter, unlike the login's
    // input=.
    ServerSend("ABC123");
    GameMode = 2, GameLevel = 3, GameFlags = 1;
    // The table number is mode + 100 × level + 1000 × flags: 2 + 300 + 1000 = 1302, hence
    // tables/<week>/1302.txt.
    ServerGet(std::to_string(GameMode + 100 * GameLevel + 1000 * GameFlags));

    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], RequestLine("/kavscore/login.php?week=" + std::to_string(GameWeek) + "&input=" + input));
    EXPECT_EQ(requests[1], RequestLine("/kavscore/scores.php?Week=" + std::to_string(GameWeek) + "&Input=ABC123"));
    EXPECT_EQ(requests[2], RequestLine("/kavscore/tables/" + std::to_string(GameWeek) + "/1302.txt"));
}

// The query string of the first request whose path holds `what`: the input after "=", scrambled.
std::string InputOf(const std::vector<std::string>& requests, const std::string& what) {
    for (const std::string& r : requests) {
        if (r.find(what) == std::string::npos) continue;
        // Matching "nput=" finds both the login's input= and the upload's Input=; the value runs
        // to the space before " HTTP/1.0".
        const size_t from = r.find("nput=") + 5;
        return r.substr(from, r.find(' ', from) - from);
    }
    return "";
}

TEST_F(OnlineTest, TheUploadCarriesTheAccountAndTheBestRecord) {
    // RegKey is set here; the last check shows Credentials is the account scrambled with it.
    GetUniqueKey();
    // Setting the thirtieth Best value checks that the last field reaches the upload text.
    best_.Best[30] = 1;
    // An HTML page yields no records, and an empty table always takes the best record, so exactly
    // one upload follows.
    service_.table = Send(pt::HttpReply("<html><head></head></html>"));
    service_.Start();
    int uploaded = 0;
    DownloadTable(uploaded);
    ASSERT_EQ(uploaded, 1);
    const std::string sent = Unscramble(InputOf(service_.Requests(), "scores.php"), "");
    EXPECT_EQ(sent, "Anna|" + Credentials() + "|" + UploadRecordText(best_));
    EXPECT_EQ(Unscramble(Credentials(), RegKey), "Anna|secret");
}

TEST_F(OnlineTest, EveryUnsafeCharacterOfBothAccountFieldsBecomesAnUnderscore) {
    const std::string unsafe = "*\"'-+&?{}[]~#\\/:;";
    // Guards the count, because the expected strings below are built with 17 underscores.
    ASSERT_EQ(unsafe.size(), 17u);
    RegName = "Ann" + unsafe + "a";
    RegPass = unsafe + "pw!";
    CleanAccountFields();
    EXPECT_EQ(RegName, "Ann" + std::string(17, '_') + "a");
    EXPECT_EQ(RegPass, std::string(17, '_') + "pw!");
}

TEST_F(OnlineTest, OnlyTheServicesTwoGreetingsAreALogin) {
    const struct {
        const char* body;
        bool ok;
    } cases[] = {
        {"Password Correct|Hi", true}, {"Welcome!", true},   {"Password Incorrect", false},
        {" Welcome!", false},          {"welcome!", false}, {"Password Correc", false},
        {"", false},
    };
    // Only the exact, case-sensitive prefixes at the very start count: a leading space, a
    // lower-case w or a cut-short "Password Correc" all fail.
    for (const auto& c : cases) EXPECT_EQ(LoginSucceeded(c.body), c.ok) << c.body;
}

// A service that stops reading at the empty line closes with the final CR LF unread, which resets
// the connection after each reply; the replies still count.
TEST_F(OnlineTest, RepliesEndedByAResetAreHeard) {
    // Stopping at "\n\n" leaves the final "\r\n" of each request unread.
    service_.requestEnd = "\n\n";
    service_.table = Send(pt::HttpReply(Entry(900, "Zed")));
    service_.Start();
    EXPECT_TRUE(LoginSucceeded(ServerSend2(Scramble(RegName + "|" + Credentials(), ""))));
    // A reply ended by a reset must not count as a server failure.
    EXPECT_EQ(ServerFailed, 0);
    int uploaded = 0;
    DownloadTable(uploaded);
    ASSERT_EQ(AltScores.size(), 1u);
    EXPECT_EQ(AltScores.front().Name, "Zed");
    EXPECT_EQ(uploaded, 1);
    EXPECT_EQ(service_.Count("scores.php"), 1);
}

TEST_F(OnlineTest, ShortAccountFieldsAreRefusedWithoutARequest) {
    service_.Start();
    // Each pair has exactly one field of three characters, and either one alone must block the
    // request.
    for (auto [name, pass] : {std::pair{"Ann", "secret"}, std::pair{"Anna", "abc"}}) {
        RegName = name;
        RegPass = pass;
        // "00" is never sent; the refusal text comes back before any connection is made.
        EXPECT_EQ(ServerSend2("00"), "WRONG PASSWORD");
        EXPECT_EQ(ServerSend("00"), "WRONG PASSWORD");
        EXPECT_EQ(ServerFailed, 0);
    }
    // No connection at all, not even one closed at once.
    EXPECT_EQ(service_.server->Connections(), 0);
}

TEST_F(OnlineTest, TheDownloadedTableIsOrderedNewestFirst) {
    ThisIsHigh = nullptr;
    std::string body;
    for (const auto& [name, stamp] : std::vector<std::pair<std::string, int>>{{"mid", 5}, {"old", 1}, {"new", 9}})
        body += "10|" + name + "|0|" + std::to_string(stamp) + "|0|0|0|0\n0\n";
    service_.table = Send(pt::HttpReply(body));
    service_.Start();
    int uploaded = 0;
    DownloadTable(uploaded);
    std::vector<std::string> names;
    for (const Scores& r : AltScores) names.push_back(r.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"new", "mid", "old"}));
}

TEST_F(OnlineTest, TheBodyLiesBetweenTheFirstTwoBlankLineMarks) {
    const struct {
        std::string reply, body;
    } cases[] = {
        {"HTTP/1.0 200 OK\nA: b\n\nline 1\nline 2", "line 1\nline 2"},
        {"head\n\nbody\n\nafter", "body"},
        {"a\n\nb\n\nc\n\nd", "bd"},        // a third mark takes text again
        {"a\n\n\nx", "\nx"},               // the character after a mark is not tested as a mark
        {"no headers end", ""},
        {"", ""},
        {"h\n\n", ""},
    };
    // PrintToString shows the line breaks in a failing reply.
    for (const auto& c : cases) EXPECT_EQ(ReplyBody(c.reply), c.body) << testing::PrintToString(c.reply);
}

TEST_F(OnlineTest, TheUploadTextPutsBarsAroundTheSeparator) {
    best_.Best[1] = 4;
    best_.Best[30] = 9;
    // The record's eight fields are followed by the separator between bars, then Best[1] to
    // Best[30] in order.
    std::string expected = "500|Anna|0|77|0|0|0|0|~[@+\xA5!Q38kR6#|4";
    for (int k = 2; k <= 29; ++k) expected += "|0";
    EXPECT_EQ(UploadRecordText(best_), expected + "|9");
}

TEST_F(OnlineTest, TheMessageOfTheDayIsBoundedAndCleaned) {
    std::string many;
    for (int n = 1; n <= 25; ++n) many += " line " + std::to_string(n) + " \n";
    const struct {
        std::string body;
        int lines;
        std::string first, last;
    } cases[] = {
        {"Welcome!", 1, "Welcome!", "Welcome!"},  // without a bar, field 2 is the whole text
        {"Password Correct|" + many, 19, "line 1", "line 19"},
        {"Welcome!|one\n\nthree", 1, "one", "one"},
        {"Welcome!|a\x01" "b\x7F" "c\n" + std::string(500, 'w'), 2, "abc", std::string(64, 'w')},
    };
    // Cases run in sequence on the same MOTD globals; lines are indexed from 1 to motds, with
    // spaces trimmed, lines cut to 64 characters, at most 19 lines, and an empty line ending the
    // message.
    for (const auto& c : cases) {
        ReadMessageOfTheDay(c.body);
        EXPECT_EQ(motds, c.lines);
        EXPECT_EQ(MOTD[1], c.first);
        EXPECT_EQ(MOTD[motds], c.last);
    }
    // A message of a million lines is not walked to its end.
    std::string huge = "Welcome!|";
    for (int n = 0; n < 200000; ++n) huge += "x\n";
    const auto start = std::chrono::steady_clock::now();
    ReadMessageOfTheDay(huge);
    // Two seconds bounds the read; the line count shows reading stopped at the 19-line cap.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(motds, 19);
}

TEST_F(OnlineTest, DownloadedEntriesAreBoundedAndMarkedAsDownloaded) {
    ThisIsHigh = nullptr;
    const std::string body =
        "99999999999999999999999|A very long name that goes on and on|-2147483648|-5|-7|2147483647|3|-1|extra|fields\n"
        "-1|2147483648|x\n"
        "no bar here\n"
        "skipped\n"
        "12|Tab\tand\x01 bell|0|0|0|0|0|0\n"
        "5\n"
        "7|" + std::string(kMaxNameLength - 1, 'x') + "\x02yz|0|0|0|0|0|0\n"
        "\n";
    int uploaded = 0;
    // Three of the record lines become entries; the others are either dropped or read as a
    // record's Best line.
    EXPECT_EQ(ReadTable(body, uploaded), 3);
    ASSERT_EQ(AltScores.size(), 3u);
    const Scores& a = AltScores.front();
    // A score too large for 64 bits is clamped to INT64_MAX rather than rejected.
    EXPECT_EQ(a.Score, INT64_MAX);
    EXPECT_EQ(a.Name, "A very long name that goes on and on") << "the details box shows a name whole";
    EXPECT_EQ(a.Badges, INT32_MAX);
    EXPECT_EQ(a.Timestamp, -5);
    EXPECT_EQ(a.Level, 7);
    EXPECT_EQ(a.GameMode, -INT32_MAX) << "the largest mode still makes a negative stored mode";
    EXPECT_EQ(a.GameFlags, 3);
    EXPECT_EQ(a.Quit, 1);
    EXPECT_EQ(a.Best[1], 1);
    EXPECT_EQ(a.Best[2], INT32_MAX);
    EXPECT_EQ(a.Best[3], 0);
    const Scores& b = *std::next(AltScores.begin());
    EXPECT_EQ(b.Name, "Taband bell");
    EXPECT_EQ(b.Best[1], 5);
    EXPECT_EQ(AltScores.back().Name, std::string(kMaxNameLength - 1, 'x') + "y")
        << "cut, after its control characters are dropped, at the length the name screen takes";
    // Reading a table alone never uploads.
    EXPECT_EQ(uploaded, 0);

    // Only thirty entries are read, however many come.
    AltScores.clear();
    std::string longTable;
    for (int k = 0; k < 100; ++k) longTable += Entry(k, "n");
    // A hundred entries come, but the count stops at thirty.
    EXPECT_EQ(ReadTable(longTable, uploaded), 30);
    EXPECT_EQ(AltScores.size(), 30u);
}

// The upload rule, by the downloaded table: the table replies and whether the best local record
// (score 500) goes up.
TEST_F(OnlineTest, TheBestRecordIsUploadedWhenItWouldEnterTheTable) {
    // Each case gives the number of uploads and records expected against the best local score of
    // 500.
    const struct {
        const char* what;
        std::string reply;
        int uploads;
        size_t records;
    } cases[] = {
        {"thirty better entries", Table(30, 1000), 0, 30},
        {"twenty-nine better entries", Table(29, 1000), 1, 29},
        {"thirty, the first equal", Table(30, 500), 1, 30},
        {"thirty, all equal", [] {
             std::string body;
             for (int k = 0; k < 30; ++k) body += Entry(500, "E" + std::to_string(k));
             return pt::HttpReply(body);
         }(), 1, 30},
        {"an HTML page", pt::HttpReply("<html><Head><title>404</title></head></html>"), 1, 0},
        {"an HTML page with a bar", pt::HttpReply("<html><head><title>Scores | none</title></head></html>"), 1, 0},
        {"an empty table", pt::HttpReply(""), 1, 0},
        {"garbage", pt::HttpReply("\x01\xFF|||\n\n\n"), 1, 1},
    };
    for (const auto& c : cases) {
        // A fresh service per case keeps the request counts apart, and its Start repoints the game
        // at its port.
        FakeService service;
        service.table = Send(c.reply);
        service.Start();
        // Cleared here because AltScores would otherwise keep the previous case's records.
        AltScores.clear();
        int uploaded = 0;
        DownloadTable(uploaded);
        EXPECT_EQ(uploaded, c.uploads) << c.what;
        EXPECT_EQ(service.Count("scores.php"), c.uploads) << c.what;
        EXPECT_EQ(AltScores.size(), c.records) << c.what;
        // Every downloaded record carries a negative GameMode, -1 for mode 0, which marks it as
        // downloaded.
        for (const auto& r : AltScores) EXPECT_EQ(r.GameMode, -1) << c.what;
    }
}

// ---- The Online tab on the title screen

constexpr int kPanelX = 1280 - 420;  // the panel once slid in, on an 800-pixel-wide display
constexpr int kKey2 = 50, kEsc = 27;

// Runs the real title screen with the Online switch on, fake 8 × 16 fonts for all 100 font slots,
// and a temporary data tree as the working folder.
class OnlineTabTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        folder_.MakeDataTree();
        plat::ChangeDir(folder_.Game().string());
        SetDefaultKeys();
        SetDefaultOptions();
        UseFPS = 60;
        IsOnline = 1;
        for (int i = 0; i < 100; ++i) Fontb[i] = pt::FakeFont(8, 16);
    }

    // Runs the title loop with input changes by frame; Esc ends it at `end`.
    void Run(std::map<int, std::function<void()>> script, int end = 80) {
        // Esc at the end frame replaces any step the script had at that frame.
        script[end] = [] { pt::PressKey(kEsc); };
        // The script is copied into the flip hook, while frame_, watch_ and the text lists are
        // reached through this.
        pt::OnFlip([&, script] {
            ++frame_;
            texts_.clear();
            // Collects this frame's text draws before they are cleared, so texts_ always holds
            // exactly one frame.
            for (const auto& c : pt::DrawCalls())
                if (c.kind == pt::DrawKind::Text) texts_.push_back(c.text);
            if (frame_ == watch_) watched_ = texts_;
            pt::ClearDrawCalls();
            // A step runs after its frame has been drawn, so its effect first shows in the next
            // frame.
            auto it = script.find(frame_);
            if (it != script.end()) it->second();
            // Ends a title loop that ignored the Esc, five frames after it was pressed.
            if (frame_ > end + 5) throw plat::ProcessExit{1};
        });
        TitleScreen();
    }
    // The mouse moves one frame ahead of the press; Click(x, y, 6, script, 40) moves at 39,
    // presses at 40 and releases at 46, overwriting any step already at those frames.
    static void Click(float x, float y, int frames, std::map<int, std::function<void()>>& script, int at) {
        script[at - 1] = [x, y] { pt::SetMouse(x, y); };
        script[at] = [] { pt::SetMouseButton(1, true); };
        script[at + frames] = [] { pt::SetMouseButton(1, false); };
    }
    // The Online tab is chosen at frames 33 and 34, so clicks on its panel start at frame 40 or
    // later.
    static void ChooseOnlineTab(std::map<int, std::function<void()>>& script) {
        script[33] = [] { pt::PressKey(kKey2); };
        script[34] = [] { pt::ReleaseKey(kKey2); };
    }
    // Looks only at the snapshot from frame watch_, not at the last frame drawn.
    bool Shown(const std::string& text) const {
        return std::find(watched_.begin(), watched_.end(), text) != watched_.end();
    }

    TempFolder folder_;
    int frame_ = 0;
    int watch_ = 0;
    std::vector<std::string> texts_, watched_;
};

TEST_F(OnlineTabTest, LoginShowsTheMessageDownloadsTheTableAndUploadsTheBestRecord) {
    // 900 and 400 are in the table, so the best score of 500 would enter between them.
    service_.table = Send(pt::HttpReply(Entry(900, "Zed") + Entry(400, "Bob")));
    service_.Start();
    std::map<int, std::function<void()>> script;
    ChooseOnlineTab(script);
    Click(kPanelX + 100, 960 - 15, 6, script, 40);  // Login, held for six frames
    watch_ = 50;
    Run(script);

    EXPECT_EQ(service_.Count("login.php"), 1) << "one login per click, however long the button is held";
    EXPECT_EQ(Unscramble(InputOf(service_.Requests(), "login.php"), ""), "Anna|" + Credentials());
    EXPECT_EQ(service_.Count("/tables/"), 1);
    EXPECT_EQ(service_.Count("scores.php"), 1) << "500 beats the second entry";
    ASSERT_EQ(motds, 2);
    EXPECT_EQ(MOTD[1], "Hello there");
    EXPECT_EQ(MOTD[2], "Second line");
    EXPECT_TRUE(Shown("Refresh Scores"));
    EXPECT_TRUE(Shown("Hello there"));
    EXPECT_TRUE(Shown("Zed")) << "the downloaded board is shown once logged in";
    ASSERT_EQ(AltScores.size(), 2u);
    for (const auto& r : AltScores) EXPECT_EQ(r.GameMode, -1);
    EXPECT_TRUE(Highscores.empty()) << "downloaded records stay out of the local list";
}

TEST_F(OnlineTabTest, TwoRefreshClicksKeepOneCopyOfTheTable) {
    service_.table = Send(Table(30, 1000));
    service_.Start();
    std::map<int, std::function<void()>> script;
    ChooseOnlineTab(script);
    Click(kPanelX + 100, 960 - 15, 2, script, 40);
    // At y 140 is the Refresh Scores button, which appears only after a login.
    Click(kPanelX + 100, 140, 4, script, 50);  // Refresh Scores
    Click(kPanelX + 100, 140, 4, script, 60);
    int whileHeld = 0;
    // The second click presses at 50 and releases at 54, so frame 53 falls while the button is
    // still held.
    script[53] = [&] { whileHeld = service_.Count("/tables/"); };
    Run(script);
    EXPECT_EQ(whileHeld, 2) << "a click downloads at once, not when the button comes up";
    EXPECT_EQ(service_.Count("/tables/"), 3) << "the login's download and one per click";
    EXPECT_EQ(service_.Count("scores.php"), 0);
    // Two refreshes of thirty entries still leave thirty, not sixty.
    EXPECT_EQ(AltScores.size(), 30u);
}

// The upload allowance is per refresh: each new click may upload again.
TEST_F(OnlineTabTest, EveryRefreshMayUploadOnce) {
    // A single entry of 400 leaves room in the table, so each download, from the login and from
    // both refreshes, allows one upload.
    service_.table = Send(pt::HttpReply(Entry(400, "Bob")));
    service_.Start();
    std::map<int, std::function<void()>> script;
    ChooseOnlineTab(script);
    Click(kPanelX + 100, 960 - 15, 2, script, 40);
    Click(kPanelX + 100, 140, 2, script, 50);
    Click(kPanelX + 100, 140, 2, script, 60);
    Run(script);
    EXPECT_EQ(service_.Count("/tables/"), 3);
    EXPECT_EQ(service_.Count("scores.php"), 3);
}

TEST_F(OnlineTabTest, TheFormSaysWhyALoginFailed) {
    const struct {
        const char* what;
        std::string name, login;
        bool serverUp;
        const char* message;
        int requests;
    } cases[] = {
        {"refused", "Anna", pt::HttpReply("Password Incorrect"), true, "WRONG PASSWORD", 1},
        {"short name", "Ann", "", true, "USERNAME TOO SHORT", 0},
        {"no service", "Anna", "", false, "CONNECTION FAILED", 0},
        {"an error page", "Anna", "HTTP/1.0 500 Oops\r\n\r\n<HTML><HEAD></HEAD></HTML>", true, "WRONG PASSWORD", 1},
    };
    for (const auto& c : cases) {
        // The backend is reset for each case, so fonts and the frame counter are set up again
        // before the next run.
        pt::Reset();
        for (int i = 0; i < 100; ++i) Fontb[i] = pt::FakeFont(8, 16);
        frame_ = 0;
        FakeService service;
        service.login = c.login;
        service.Start();
        // Held in an optional so that the closed port lives until Run has finished with it.
        std::optional<pt::ClosedPort> closed;
        if (!c.serverUp) {
            closed.emplace();
            ASSERT_NE(closed->Port(), 0);
            // Set after Start, replacing the port Start gave, so the login meets a port that
            // refuses connections.
            ScoreServerPort = closed->Port();
        }
        RegName = c.name;
        std::map<int, std::function<void()>> script;
        ChooseOnlineTab(script);
        Click(kPanelX + 100, 960 - 15, 2, script, 40);
        watch_ = 45;
        // Esc comes at frame 50 and the snapshot at 45, after the login click at 40.
        Run(script, 50);
        EXPECT_TRUE(Shown(c.message)) << c.what;
        for (const char* other : {"WRONG PASSWORD", "USERNAME TOO SHORT", "CONNECTION FAILED"})
            if (std::string(other) != c.message) {
                EXPECT_FALSE(Shown(other)) << c.what << ": " << other;
            }
        // The short name makes no connection, and a refused port is not counted by the service.
        EXPECT_EQ(service.server->Connections(), c.requests) << c.what;
        EXPECT_FALSE(Shown("Refresh Scores")) << c.what;
    }
}

TEST_F(OnlineTabTest, TheFieldsTakeTypingAndTabMovesBetweenThem) {
    RegName.clear();
    RegPass.clear();
    std::map<int, std::function<void()>> script;
    ChooseOnlineTab(script);
    // The name field is at (kPanelX + 40, 855); a one-frame click presses at 40 and releases at
    // 41.
    Click(kPanelX + 40, 960 - 105, 1, script, 40);  // the name field
    script[42] = [] { pt::TypeChar('B'); };
    script[43] = [] { pt::TypeChar('o'); };
    script[44] = [] { pt::TypeChar('/'); };  // kept as an underscore
    script[45] = [] { pt::PressKey(9); };
    script[46] = [] {
        pt::ReleaseKey(9);
        pt::TypeChar('p');
    };
    script[47] = [] { pt::TypeChar('w'); };
    script[48] = [] { pt::PressKey(13); };
    script[49] = [] { pt::ReleaseKey(13); };
    watch_ = 50;
    Run(script, 55);
    EXPECT_EQ(RegName, "Bo_");
    EXPECT_EQ(RegPass, "pw");
    // Either form is accepted because a cursor mark may follow the stars.
    EXPECT_TRUE(Shown("**") || Shown("**_")) << "the password shows as stars";
    EXPECT_EQ(intextedit, 0) << "Enter leaves the field";
}

// Down and Up step between the two fields; a click elsewhere lets the keyboard go.
TEST_F(OnlineTabTest, DownUpAndAClickElsewhereMoveTheKeyboard) {
    RegName.clear();
    RegPass.clear();
    std::map<int, std::function<void()>> script;
    ChooseOnlineTab(script);
    Click(kPanelX + 40, 960 - 105, 1, script, 40);  // the name field
    script[42] = [] { pt::TypeChar('a'); };
    script[43] = [] { pt::PressKey(40); };
    script[44] = [] {
        pt::ReleaseKey(40);
        pt::TypeChar('b');
    };
    script[45] = [] { pt::PressKey(38); };
    script[46] = [] {
        pt::ReleaseKey(38);
        pt::TypeChar('c');
    };
    // A click on empty panel space at frame 48 leaves the field, so the 'd' typed at 50 goes to
    // neither field.
    Click(kPanelX + 300, 400, 1, script, 48);
    script[50] = [] { pt::TypeChar('d'); };
    Run(script, 55);
    EXPECT_EQ(RegName, "ac");
    EXPECT_EQ(RegPass, "b");
    EXPECT_EQ(intextedit, 0);
}

TEST_F(OnlineTabTest, WithTheSwitchOffNothingIsEverRequested) {
    // With the switch off, neither the login nor the refresh click may open a connection.
    IsOnline = 0;
    service_.Start();
    std::map<int, std::function<void()>> script;
    ChooseOnlineTab(script);
    Click(kPanelX + 100, 960 - 15, 3, script, 40);
    Click(kPanelX + 100, 140, 3, script, 50);
    Run(script, 60);
    EXPECT_EQ(service_.server->Connections(), 0);
    EXPECT_TRUE(AltScores.empty());
}

// Hostile table replies after a successful login: each holds the title screen for at most the
// request limits, the loop goes on to the Esc, and only a reply that came whole may upload. The
// silent service meets the game's own limits; the trickling one short ones, which its bound shows
// are kept.
struct HostileTable {
    const char* name;
    pt::LoopbackServer::Handler table;
    int uploads;
    size_t records;
    plat::NetLimits limits{};
};

// A one-second connect and total limit with 400 ms per read.
const plat::NetLimits kShort{.connectMs = 1000, .readMs = 400, .totalMs = 1000};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const HostileTable& c, std::ostream* out) { *out << c.name; }

class HostileTableTest : public OnlineTabTest, public testing::WithParamInterface<HostileTable> {};

TEST_P(HostileTableTest, HoldsTheScreenOnlyWithinTheLimits) {
    service_.table = GetParam().table;
    service_.Start();
    // Set after Start and before Run, so both the login and the table download use these limits.
    ScoreServerLimits = GetParam().limits;
    std::map<int, std::function<void()>> script;
    ChooseOnlineTab(script);
    Click(kPanelX + 100, 960 - 15, 2, script, 40);
    const auto start = std::chrono::steady_clock::now();
    Run(script, 60);
    const auto took = std::chrono::steady_clock::now() - start;
    // Short limits' bound stays below the game's own total limit, and leaves seconds for a busy machine.
    EXPECT_LT(took, std::chrono::milliseconds(GetParam().limits.totalMs + 3500));
    // Frame 60 is the Esc frame, which shows a stalled download did not stop the loop.
    EXPECT_GE(frame_, 60) << "the title loop ran on to the Esc";
    EXPECT_EQ(service_.Count("scores.php"), GetParam().uploads);
    EXPECT_EQ(AltScores.size(), GetParam().records);
    for (const auto& r : AltScores) EXPECT_LT(r.GameMode, 0);
}

// A silent reply, a one-byte trickle, over ten megabytes, a close before any byte, garbage fields,
// an HTML error and a cut-off record; only the last three arrive whole and upload.
INSTANTIATE_TEST_SUITE_P(
    Replies, HostileTableTest,
    testing::Values(
        HostileTable{"NoAnswer", [](pt::ServerLink& link) { while (!link.Stopping()) link.Wait(50); }, 0, 0},
        HostileTable{"Trickle", [](pt::ServerLink& link) { while (link.Send("9")) link.Wait(50); }, 0, 0, kShort},
        HostileTable{"TenMegabytes",
                     [](pt::ServerLink& link) {
                         // Each entry is over a thousand bytes, so ten thousand of them make more
                         // than ten megabytes.
                         const std::string line = Entry(1, std::string(1000, 'n'));
                         // Sending stops early once a Send fails, e.g. after the game has closed
                         // the connection.
                         for (int i = 0; i < 10000 && link.Send(line);) ++i;
                     },
                     0, 0},
        HostileTable{"ClosedBeforeAByte", [](pt::ServerLink&) {}, 0, 0},
        HostileTable{"GarbageFields", Send(pt::HttpReply("\x01\xFF|||\n|\x80|-|99999999999999999999999\n")), 1, 1},
        HostileTable{"HtmlErrorPage",
                     Send("HTTP/1.0 500 Internal Server Error\r\n\r\n<html><head><title>500</title></head></html>"),
                     1, 0},
        HostileTable{"ClosedMidReply", Send(pt::HttpReply("900|Zed|0|3")), 1, 1}),
    [](const testing::TestParamInfo<HostileTable>& info) { return std::string(info.param.name); });

}  // namespace

// The HTTP client against a scripted server on the loopback address: the exact request bytes, the
// reply text, URL coding, and servers that misbehave.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/net.h"
#include "platform/testing/loopback_server.h"
#include "scores/http_client.h"
#include "tests/unit/test_files.h"

namespace {

namespace pt = plat::test;

std::string GetFrom(const pt::LoopbackServer& server, const std::string& path, int autoClose = 1,
                    const plat::NetLimits& limits = {}) {
    Thttp http;
    if (http.Open("127.0.0.1", autoClose, server.Port(), limits) != 1) return "<no connection>";
    std::string reply = http.Get(path);
    http.Close();
    return reply;
}

TEST(HttpClient, GetSendsItsRequestByteForByteAndJoinsTheReplyLinesWithLineFeeds) {
    pt::LoopbackServer server(pt::Answer("a\r\n\nb\r\n"));
    ASSERT_NE(server.Port(), 0);
    EXPECT_EQ(GetFrom(server, "/kavscore/tables/42/0.txt"), "a\n\nb");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0],
              "GET //kavscore/tables/42/0.txt HTTP/1.0\nHost: 127.0.0.1\nUser-Agent: VorpexThttp/1.0\n\n\r\n");
}

TEST(HttpClient, RepliesKeepEveryLineButTheLastLineFeed) {
    const struct {
        std::string sent, got;
    } cases[] = {
        {"", ""},
        {"one", "one"},
        {"one\n", "one"},
        {"one\r\ntwo\r\n", "one\ntwo"},
        {"a\n\nb", "a\n\nb"},
        {"\n\n", "\n"},
        {"x\ry\n", "xy"},
    };
    for (const auto& c : cases) {
        pt::LoopbackServer server(pt::Answer(c.sent));
        EXPECT_EQ(GetFrom(server, "p"), c.got) << "reply " << testing::PrintToString(c.sent);
    }
}

TEST(HttpClient, PostSendsTheFormBodyWithItsLength) {
    pt::LoopbackServer server(pt::Answer("ok"));
    Thttp http;
    ASSERT_EQ(http.Open("127.0.0.1", 1, server.Port()), 1);
    EXPECT_EQ(http.Post("form", {"x", "y"}, {"1", "2"}), "ok");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0],
              "POST /form HTTP/1.0\nHost: 127.0.0.1\nUser-Agent: VorpexThttp/1.0\nContent-Length: 7\n"
              "Content-Type: application/x-www-form-urlencoded\n\nx=1&y=2\r\n");
}

TEST(HttpClient, UrlCodecs) {
    const struct {
        std::string plain, encoded;
    } encodes[] = {
        {"a b", "a%20b"}, {"a/b", "a%2Fb"}, {"1+1", "1+1"}, {"A-z.0_9", "A-z.0_9"},
        {"&=%", "%26%3D%25"}, {"\xA5", "%A5"}, {std::string("\0", 1), "%00"}, {"", ""},
    };
    for (const auto& c : encodes) EXPECT_EQ(Thttp::UrlEncode(c.plain), c.encoded) << c.plain;

    const struct {
        std::string encoded, plain;
    } decodes[] = {
        {"%41%42c", "ABc"},
        {"%2F", "/"},
        {"a+b", "a+b"},
        {"%A5", "\xA5"},
        {"%2f", "\x1F"},  // a lower-case digit counts as −1: 16 × 2 − 1 = 31
        {"%4", "?"},   // a missing digit counts as −1 as well, and nothing is read past the end
        {"", ""},
    };
    for (const auto& c : decodes) EXPECT_EQ(Thttp::UrlDecode(c.encoded), c.plain) << c.encoded;
}

TEST(HttpClient, AFailedOpenLeavesTheRecordAloneAndGetAnswersNothing) {
    const pt::ClosedPort closed;
    ASSERT_NE(closed.Port(), 0);
    Thttp http;
    EXPECT_EQ(http.Open("127.0.0.1", 1, closed.Port()), 0);
    EXPECT_EQ(http.Open("", 1, 80), 0);
    EXPECT_EQ(http.host, "");
    EXPECT_EQ(http.autoClose, 0);
    EXPECT_EQ(http.stream, nullptr);
    EXPECT_EQ(http.Get("x"), "");
    EXPECT_EQ(http.Close(), 0);
}

TEST(HttpClient, TheAddressFamilyFollowsTheLookUp) {
    pt::LoopbackServer server(pt::Answer("six"), "::1");
    if (server.Port() == 0) GTEST_SKIP() << "no IPv6 loopback here";
    Thttp http;
    ASSERT_EQ(http.Open("::1", 1, server.Port()), 1);
    EXPECT_EQ(http.Get("x"), "six");
}

// Closing twice, or closing and then dropping the record, must not close a descriptor that has
// since been given to something else.
TEST(HttpClient, TheConnectionIsClosedExactlyOnce) {
    pt::LoopbackServer server(pt::Answer("x"));
    const auto tmp = testfiles::UniqueTempPath("http-close-once.txt");
    for (int autoClose : {0, 1}) {
        std::FILE* file = nullptr;
        {
            Thttp http;
            ASSERT_EQ(http.Open("127.0.0.1", autoClose, server.Port()), 1);
            EXPECT_EQ(http.Get("x"), "x");
            http.Close();
            file = std::fopen(tmp.string().c_str(), "w");  // likely takes the socket's number
            ASSERT_NE(file, nullptr);
            http.Close();
        }
        EXPECT_GT(std::fputs("still open", file), 0);
        EXPECT_EQ(std::fflush(file), 0) << "the file's descriptor was closed behind its back";
        std::fclose(file);
    }
    std::filesystem::remove(tmp);
}

// Writing to a connection the peer has dropped must fail, not raise SIGPIPE and end the process.
TEST(HttpClient, WritingToADroppedConnectionDoesNotKillTheProcess) {
    pt::LoopbackServer server([](pt::ServerLink&) {});  // accepts and closes at once
    plat::TcpSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port()));
    plat::LineStream stream(std::move(socket));
    const std::string big(64 * 1024, 'x');
    bool failed = false;
    for (int i = 0; i < 200 && !failed; ++i) {
        failed = !stream.WriteLine(big);
        if (!failed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(stream.Eof());
}

// A server that reads the request only up to its empty line and then closes leaves the final
// CR LF unread, so its kernel resets the connection instead of closing it in order. The reply that
// came before the reset is the reply; a reset before any byte is no reply.
TEST(HttpClient, AResetEndsTheReplyOnlyAfterData) {
    const struct {
        std::string sent, got;
        bool failed;
    } cases[] = {
        {pt::HttpReply("Welcome!|Hello"),
         "HTTP/1.0 200 OK\nContent-Type: text/plain\nConnection: close\n\nWelcome!|Hello", false},
        {pt::HttpReply("one\r\n"), "HTTP/1.0 200 OK\nContent-Type: text/plain\nConnection: close\n\none", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        std::atomic<size_t> unread{0};
        pt::LoopbackServer server([&](pt::ServerLink& link) {
            link.ReadRequest("\n\n");
            link.Send(c.sent);
            unread = link.Unread();
        });
        Thttp http;
        ASSERT_EQ(http.Open("127.0.0.1", 0, server.Port()), 1);
        EXPECT_EQ(http.Get("x"), c.got) << testing::PrintToString(c.sent);
        EXPECT_EQ(http.stream->Failed(), c.failed) << testing::PrintToString(c.sent);
        http.Close();
        EXPECT_EQ(unread, 2u) << "the server closed with the CR LF unread, which resets";
    }
}

// Misbehaving servers: each request ends within its limits, and a reply cut off by a limit comes
// back as no reply at all. The servers that only stall get short limits, and their bounds lie below
// the default limits, so they also show that a request keeps the limits it was given; between the
// two, a bound leaves seconds for a busy machine.
struct Hostile {
    const char* name;
    pt::LoopbackServer::Handler handler;
    std::string expected;
    int withinMs;
    plat::NetLimits limits{};
};

void PrintTo(const Hostile& c, std::ostream* out) { *out << c.name; }

class HostileServer : public testing::TestWithParam<Hostile> {};

TEST_P(HostileServer, EndsWithinTheLimits) {
    const Hostile& c = GetParam();
    pt::LoopbackServer server(c.handler);
    const auto start = std::chrono::steady_clock::now();
    const std::string reply = GetFrom(server, "x", 1, c.limits);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(reply, c.expected);
    EXPECT_LE(took, c.withinMs);
}

const plat::NetLimits kShort{.connectMs = 1000, .readMs = 400, .totalMs = 1000};

INSTANTIATE_TEST_SUITE_P(
    Replies, HostileServer,
    testing::Values(
        Hostile{"NoAnswer",
                [](pt::ServerLink& link) {
                    link.ReadRequest();
                    while (!link.Stopping()) link.Wait(50);
                },
                "", kShort.readMs + 2400, kShort},
        Hostile{"Trickle",
                [](pt::ServerLink& link) {
                    link.ReadRequest();
                    while (link.Send("x")) link.Wait(50);
                },
                "", kShort.totalMs + 3500, kShort},
        Hostile{"TenMegabytes",
                [](pt::ServerLink& link) {
                    link.ReadRequest();
                    const std::string line(1023, 'y');
                    for (int i = 0; i < 10 * 1024 && link.Send(line + "\n");) ++i;
                },
                "", 3000},
        Hostile{"ClosedMidReply",
                [](pt::ServerLink& link) {
                    link.ReadRequest();
                    link.Send("HTTP/1.0 200 OK\r\n\r\n12|Ann|0|3");
                },
                "HTTP/1.0 200 OK\n\n12|Ann|0|3", 3000},
        Hostile{"Garbage",
                [](pt::ServerLink& link) {
                    link.ReadRequest();
                    link.Send(std::string("\0\xFF\x01|\r\r\n\x80", 8));
                },
                std::string("\0\xFF\x01|\n\x80", 6), 3000}),
    [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

}  // namespace

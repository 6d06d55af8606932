// A scripted TCP server on a loopback address at a free port, for tests of the network client.
// It serves one connection at a time on a thread of its own; the test's handler decides what each
// connection gets. Only tests include this.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat::test {

class LoopbackServer;

// One accepted connection, seen from the server's side.
class ServerLink {
public:
    // The request: the bytes up to and including the first `end` (by default CR LF, the client's
    // final line end), or what arrived before the client closed or 2 s passed. Nothing past `end`
    // is read. Recorded for Requests().
    std::string ReadRequest(const std::string& end = "\r\n");
    // Bytes that have arrived and not been read (waiting up to 50 ms for the first). Closing with
    // some pending makes the kernel reset the connection instead of closing it in order.
    size_t Unread();
    // False once the client has gone or the server is stopping. Never raises a signal.
    bool Send(const std::string& bytes);
    // Sleeps, waking early when the server stops.
    void Wait(int ms);
    bool Stopping() const;

private:
    friend class LoopbackServer;
    ServerLink(LoopbackServer& server, int fd) : server_(server), fd_(fd) {}
    LoopbackServer& server_;
    int fd_;
};

class LoopbackServer {
public:
    using Handler = std::function<void(ServerLink&)>;
    // `address` is "127.0.0.1" or "::1". Port() is 0 when the server could not listen.
    explicit LoopbackServer(Handler handler, const std::string& address = "127.0.0.1");
    ~LoopbackServer();  // stops, closes every socket and waits for the thread
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    int Connections() const { return connections_; }
    std::vector<std::string> Requests() const;

private:
    friend class ServerLink;
    void Serve();

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A loopback port on which nothing listens for as long as this lives: a socket bound to it and never
// listening. A connect there is refused, and no other program can take the port meanwhile, as it
// could a port that a closed server has just given back. Port() is 0 when no port could be bound.
class ClosedPort {
public:
    explicit ClosedPort(const std::string& address = "127.0.0.1");
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Handlers for the usual cases.
// Reads the request and answers `reply`, then closes.
LoopbackServer::Handler Answer(std::string reply);
// An HTTP/1.0 reply with status 200, two header lines, an empty line and `body`.
std::string HttpReply(const std::string& body);

}  // namespace plat::test

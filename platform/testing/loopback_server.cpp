/*
 * Runs a scripted TCP server on a loopback address for tests. The constructor binds a free port
 * with SO_REUSEADDR, listens, and starts a thread whose Serve loop accepts one connection at a
 * time, wraps it in a ServerLink, runs the handler on it and closes the socket when the handler
 * returns. Every wait in ServerLink and Serve is a 50 ms poll or a short sleep, so each loop
 * rechecks the atomic stop flag that the destructor sets before it joins the thread. Requests are
 * appended under the server's mutex, so the test thread can copy them through Requests().
 * ClosedPort binds through the same helper without SO_REUSEADDR and never listens.
 */
#include "platform/testing/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace plat::test {

namespace {

#ifdef MSG_NOSIGNAL
// Where the platform defines MSG_NOSIGNAL, a send to a peer that has gone fails with an error
// instead of raising SIGPIPE.
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

// Uses the steady clock, so changes to the wall clock cannot stretch or cut short the deadlines
// built on it.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Waits up to 50 ms; true when the socket is ready.
bool Ready(int fd, short events) {
    pollfd p{fd, events, 0};
    // False both on timeout and on a poll error. A hang-up or socket error also counts as ready,
    // so a following recv sees the close instead of waiting again.
    return poll(&p, 1, 50) > 0;
}

// A TCP socket bound to a free port of the loopback `address`, that port in `port`; -1 and port 0
// when none could be bound. `reuse` sets SO_REUSEADDR, so that a server's port is free again at
// once when it closes; without it the kernel lets no other socket bind or listen on the port.
int BindLoopback(const std::string& address, bool reuse, int& port) {
    port = 0;
    const bool v6 = address.find(':') != std::string::npos;
    const int fd = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const int on = 1;
    if (reuse) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Zeroed, so the port stays 0 and bind lets the kernel choose a free one.
    sockaddr_storage storage{};
    socklen_t size = 0;
    bool bound;
    if (v6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        bound = inet_pton(AF_INET6, address.c_str(), &a->sin6_addr) == 1;
        size = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        bound = inet_pton(AF_INET, address.c_str(), &a->sin_addr) == 1;
        size = sizeof *a;
    }
    // Short-circuits, so an address that inet_pton rejects never reaches bind.
    bound = bound && bind(fd, reinterpret_cast<sockaddr*>(&storage), size) == 0;
    // getsockname takes the buffer's capacity in and returns the length written, so the size is
    // reset to the whole storage first.
    size = sizeof storage;
    // Reads back the port the kernel chose, since the bind asked for port 0.
    bound = bound && getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &size) == 0;
    if (!bound) {
        close(fd);
        return -1;
    }
    port = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                    : reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
    return fd;
}

}  // namespace

// With the default end and a client that sent "GET / HTTP/1.0\r\n\r\n", this returns "GET /
// HTTP/1.0\r\n" and leaves the second "\r\n" unread.
std::string ServerLink::ReadRequest(const std::string& end) {
    std::string request;
    const int64_t until = NowMs() + 2000;
    // One byte at a time, so that what follows `end` stays unread.
    while (!request.ends_with(end) && NowMs() < until && !Stopping()) {
        // Going round again rechecks the match, the 2 s deadline and the stop flag, so a silent
        // client cannot hold the loop past any of them.
        if (!Ready(fd_, POLLIN)) continue;
        char byte;
        const ssize_t n = recv(fd_, &byte, 1, 0);
        // 0 means the client closed and a negative value is an error; either way the partial
        // request is still returned and recorded.
        if (n <= 0) break;
        request += byte;
    }
    // The test thread may call Requests() while this runs on the server thread.
    std::lock_guard<std::mutex> lock(server_.mutex_);
    server_.requests_.push_back(request);
    return request;
}

// FIONREAD reports the bytes in the receive buffer. Nothing arriving within 50 ms, or a failed
// ioctl, gives 0.
size_t ServerLink::Unread() {
    int pending = 0;
    if (!Ready(fd_, POLLIN) || ioctl(fd_, FIONREAD, &pending) != 0 || pending < 0) return 0;
    return static_cast<size_t>(pending);
}

bool ServerLink::Send(const std::string& bytes) {
    size_t sent = 0;
    // An empty string sends nothing and returns true.
    while (sent < bytes.size()) {
        if (Stopping()) return false;
        if (!Ready(fd_, POLLOUT)) continue;
        // MSG_DONTWAIT turns a full send buffer into EAGAIN instead of blocking, so the loop
        // returns to its Stopping check.
        const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, kSendFlags | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        // 0 bytes sent, or any error other than the retryable three (for example a reset peer),
        // ends the send with false.
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Sleeps in 10 ms steps, so a stopping server waits at most about one step. A ms of 0 or less
// returns at once.
void ServerLink::Wait(int ms) {
    const int64_t until = NowMs() + ms;
    while (!Stopping() && NowMs() < until) usleep(10000);
}

bool ServerLink::Stopping() const { return server_.stop_; }

LoopbackServer::LoopbackServer(Handler handler, const std::string& address)
    : handler_(std::move(handler)) {
    // SO_REUSEADDR is set, so the port can be bound again as soon as this server closes.
    listenFd_ = BindLoopback(address, true, port_);
    // Backlog of 8 pending connections. On failure no thread is started, so the destructor finds
    // nothing to join.
    if (listenFd_ < 0 || listen(listenFd_, 8) != 0) {
        port_ = 0;
        return;
    }
    // Started last, after listenFd_ is set, because Serve polls it at once.
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    // Set first, so that Serve and any running ServerLink loop see it within one poll or sleep and
    // the join can finish.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    // Closed only after the join, so the serve thread never polls a closed descriptor.
    if (listenFd_ >= 0) close(listenFd_);
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy taken under the lock, not a reference into the live vector.
    return requests_;
}

void LoopbackServer::Serve() {
    while (!stop_) {
        // Polling before accept keeps accept from blocking, so the stop flag is rechecked every 50
        // ms.
        if (!Ready(listenFd_, POLLIN)) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // Counted before the handler runs, so a test sees the connection even while it is still
        // being served.
        ++connections_;
        ServerLink link(*this, fd);
        // Runs on the server thread. Until it returns, no further connection is accepted.
        handler_(link);
        close(fd);
    }
}

// No SO_REUSEADDR and no listen: the port stays held, and a connect to it is refused.
ClosedPort::ClosedPort(const std::string& address) { fd_ = BindLoopback(address, false, port_); }

ClosedPort::~ClosedPort() {
    if (fd_ >= 0) close(fd_);
}

LoopbackServer::Handler Answer(std::string reply) {
    // The reply is captured by value, so the handler outlives the caller's string. Serve closes
    // the connection after the send.
    return [reply](ServerLink& link) {
        link.ReadRequest();
        link.Send(reply);
    };
}

std::string HttpReply(const std::string& body) {
    // No Content-Length is sent, so under HTTP/1.0 the body ends where the server closes the
    // connection, which "Connection: close" announces.
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace plat::test

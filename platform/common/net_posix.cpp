// TCP sockets over the POSIX socket interface, shared by both backends. Times are real
// (steady-clock) milliseconds even on the test backend: the peer is a real socket.
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/net.h"

namespace plat {

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

// Waits for `events` on `fd` until the steady-clock time `until`; false when the time ran out.
bool WaitFor(int fd, short events, int64_t until) {
    for (;;) {
        const int64_t left = until - NowMs();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int r = poll(&p, 1, static_cast<int>(std::min<int64_t>(left, 1000)));
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
}

// A pending name look-up. The resolver works on it from a thread of its own, so one that is still
// running when the time is up cannot be freed: it is left to the resolver (a few bytes, and only
// when the name service does not answer).
struct Lookup {
    gaicb request{};
    addrinfo hints{};
    std::string host, service;
};

// The first address of `host` within `until`, or nullptr; the caller frees it with freeaddrinfo.
addrinfo* LookUpFirst(const std::string& host, int port, int64_t until) {
    auto* lookup = new Lookup;
    lookup->host = host;
    lookup->service = std::to_string(port);
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->hints.ai_protocol = IPPROTO_TCP;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* list[1] = {&lookup->request};
    if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) {
        delete lookup;
        return nullptr;
    }
    while (gai_error(&lookup->request) == EAI_INPROGRESS) {
        const int64_t left = until - NowMs();
        if (left <= 0) break;
        timespec wait{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000L};
        gai_suspend(list, 1, &wait);
    }
    const int status = gai_error(&lookup->request);
    if (status == EAI_INPROGRESS) {
        const int cancelled = gai_cancel(&lookup->request);
        if (cancelled == EAI_NOTCANCELED) return nullptr;  // still the resolver's: see Lookup
        if (cancelled == EAI_ALLDONE && lookup->request.ar_result) freeaddrinfo(lookup->request.ar_result);
        delete lookup;
        return nullptr;
    }
    addrinfo* result = status == 0 ? lookup->request.ar_result : nullptr;
    delete lookup;
    return result;
}

void SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
#ifdef SO_NOSIGPIPE
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
}

}  // namespace

TcpSocket::~TcpSocket() { Close(); }

TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : fd_(other.fd_), limits_(other.limits_), deadline_(other.deadline_) {
    other.fd_ = -1;
}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        limits_ = other.limits_;
        deadline_ = other.deadline_;
        other.fd_ = -1;
    }
    return *this;
}

void TcpSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TcpSocket::Connect(const std::string& host, int port, const NetLimits& limits) {
    Close();
    limits_ = limits;
    const int64_t start = NowMs();
    deadline_ = start + limits.totalMs;
    const int64_t connectBy = std::min(start + limits.connectMs, deadline_);
    if (port < 1 || port > 65535 || host.empty()) return false;

    addrinfo* address = LookUpFirst(host, port, connectBy);
    if (address == nullptr) return false;
    // The socket is made for the family of the address found, so a name that resolves to an IPv6
    // address gets an IPv6 socket.
    fd_ = ::socket(address->ai_family, address->ai_socktype, address->ai_protocol);
    bool connected = false;
    if (fd_ >= 0) {
        SetNonBlocking(fd_);
        if (::connect(fd_, address->ai_addr, address->ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS && WaitFor(fd_, POLLOUT, connectBy)) {
            int error = 0;
            socklen_t size = sizeof error;
            connected = getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
    freeaddrinfo(address);
    if (!connected) Close();
    return connected;
}

LineStream::LineStream(TcpSocket&& socket) : socket_(std::move(socket)) {}

bool LineStream::WriteLine(const std::string& text) {
    if (failed_ || !socket_.IsOpen()) {
        failed_ = true;
        return false;
    }
    const std::string bytes = text + "\r\n";
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket_.fd_, bytes.data() + sent, bytes.size() - sent, kSendFlags);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const int64_t until = std::min(NowMs() + socket_.limits_.readMs, socket_.deadline_);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(socket_.fd_, POLLOUT, until))
            continue;
        failed_ = true;
        return false;
    }
    return true;
}

bool LineStream::Fill() {
    if (ended_ || failed_) return false;
    if (!socket_.IsOpen()) {
        failed_ = true;
        return false;
    }
    if (pos_ > 0) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    char chunk[16384];
    for (;;) {
        const int64_t until = std::min(NowMs() + socket_.limits_.readMs, socket_.deadline_);
        if (!WaitFor(socket_.fd_, POLLIN, until)) {
            failed_ = true;
            return false;
        }
        const ssize_t n = ::recv(socket_.fd_, chunk, sizeof chunk, 0);
        if (n == 0) {
            ended_ = true;
            return false;
        }
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            // A server that closes with part of the request unread (the CR LF after the empty
            // line, say) makes its kernel reset the connection instead of closing it in order.
            // It wrote its whole reply before closing, so after data a reset ends the stream like
            // a close; before any byte there was no reply.
            if (errno == ECONNRESET && received_ > 0) {
                ended_ = true;
                return false;
            }
            failed_ = true;
            return false;
        }
        received_ += static_cast<size_t>(n);
        if (received_ > socket_.limits_.maxBytes) {
            failed_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
}

bool LineStream::Eof() {
    if (failed_) return true;
    while (pos_ >= buffer_.size())
        if (!Fill()) return true;
    return false;
}

std::string LineStream::ReadLine() {
    size_t end;
    while ((end = buffer_.find('\n', pos_)) == std::string::npos)
        if (!Fill()) break;
    if (end == std::string::npos) end = buffer_.size();
    std::string line;
    line.reserve(end - pos_);
    for (size_t i = pos_; i < end; ++i)
        if (buffer_[i] != '\r') line += buffer_[i];
    pos_ = std::min(end + 1, buffer_.size());
    return line;
}

}  // namespace plat

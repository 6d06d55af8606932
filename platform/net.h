// TCP sockets: host-name lookup, a connection to a host and port, and a line stream over it.
// Text goes over the wire one byte a character. Every wait is bounded, so a silent, trickling or
// endless peer costs the caller at most the limits below, never a frozen program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

struct NetLimits {
    int connectMs = 3000;          // look-up and connection together
    int readMs = 3000;             // longest silence while a reply is read
    int totalMs = 5000;            // the whole exchange, counted from the start of Connect
    size_t maxBytes = 1u << 20;    // the most a reply may hold
};

// One TCP connection. Closed exactly once: by Close, by the line stream that took it over, or when
// the object goes.
class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Looks up `host`, takes its first address and connects to it on `port` with a socket of that
    // address's family. False when the name has no address, the peer refuses or the time runs out.
    // A socket connected before is closed first.
    bool Connect(const std::string& host, int port, const NetLimits& limits = NetLimits{});
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

private:
    friend class LineStream;
    int fd_ = -1;
    NetLimits limits_;
    int64_t deadline_ = 0;  // steady-clock milliseconds at which the exchange must be over
};

// A line stream over a connected socket; closing the stream closes the socket.
class LineStream {
public:
    explicit LineStream(TcpSocket&& socket);
    ~LineStream() = default;
    LineStream(const LineStream&) = delete;
    LineStream& operator=(const LineStream&) = delete;

    // Writes the low 8 bits of every character, then CR LF. False when the peer is gone (which
    // never raises a signal) or the time runs out.
    bool WriteLine(const std::string& text);
    // The bytes up to the next line feed, carriage returns left out; at the end, whatever is left.
    std::string ReadLine();
    // True once the peer has closed and everything received has been read, or once the stream has
    // failed. Waits for more data within the limits when nothing is buffered.
    bool Eof();
    // A limit was exceeded or the connection broke before its first byte: what was read is not
    // the whole reply. A reset after data ends the stream instead.
    bool Failed() const { return failed_; }
    void Close() { socket_.Close(); }

private:
    bool Fill();  // reads more into the buffer; false at the end or on failure

    TcpSocket socket_;
    std::string buffer_;
    size_t pos_ = 0;
    size_t received_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

}  // namespace plat

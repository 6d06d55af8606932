/*
 * Thttp's request path: Open connects and hands the socket to a LineStream, Get and Post build
 * HTTP/1.0 request text, and both go through Exchange. Exchange writes the request, reads lines
 * until the stream ends, and drops the whole reply if the stream failed. It closes the connection
 * itself when autoClose is set. UrlEncode and UrlDecode percent-code single bytes with upper-case
 * hex digits.
 */
#include "scores/http_client.h"

#include <algorithm>

int Thttp::Open(const std::string& toHost, int close, int port, const plat::NetLimits& limits) {
    if (!sock.Connect(toHost, port, limits)) return 0;
    host = toHost;
    // The stream takes the socket over, so closing it closes the connection, once.
    stream = std::make_unique<plat::LineStream>(std::move(sock));
    autoClose = close;
    return 1;
}

std::string Thttp::Exchange(const std::string& request) {
    if (!stream) return "";
    std::string reply;
    if (stream->WriteLine(request)) {
        while (!stream->Eof()) reply += stream->ReadLine() + "\n";
    }
    // A reply cut off by a time or size limit is no reply: half a table must not pass for a table.
    if (stream->Failed()) reply.clear();
    if (autoClose != 0) Close();
    // Removes the line feed that the read loop appended after the last line.
    if (!reply.empty()) reply.pop_back();
    return reply;
}

std::string Thttp::Get(const std::string& path) {
    return Exchange("GET /" + path + " HTTP/1.0\nHost: " + host + "\nUser-Agent: " + agent + "\n\n");
}

std::string Thttp::Post(const std::string& path, const std::vector<std::string>& names,
                        const std::vector<std::string>& values) {
    std::string body;
    // A name or value with no partner at the same index is left out of the body.
    const size_t count = std::min(names.size(), values.size());
    for (size_t i = 0; i < count; ++i) body += UrlEncode(names[i]) + "=" + UrlEncode(values[i]) + "&";
    // Removes the "&" left after the last pair.
    if (!body.empty()) body.pop_back();
    return Exchange("POST /" + path + " HTTP/1.0\nHost: " + host + "\nUser-Agent: " + agent +
                    "\nContent-Length: " + std::to_string(body.size()) +
                    "\nContent-Type: application/x-www-form-urlencoded\n\n" + body);
}

int Thttp::Close() {
    if (stream) stream->Close();
    sock.Close();
    return 0;
}

std::string Thttp::UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '+' ||
            c == '-' || c == '.' || c == '_') {
            out += ch;
        } else {
            out += '%';
            // Each other byte becomes three characters, high half first: byte 0xE9 gives 14 → 'E'
            // and 9 → '9', so "%E9".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Thttp::UrlDecode(const std::string& text) {
    static const std::string kHex = "0123456789ABCDEF";
    // Position in the alphabet, −1 for anything else (also for a "%" too near the end).
    auto digit = [&](size_t i) -> int {
        if (i >= text.size()) return -1;
        const size_t p = kHex.find(text[i]);
        return p == std::string::npos ? -1 : static_cast<int>(p);
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // "%41" gives 16 × 4 + 1 = 65, 'A'. A missing or non-alphabet digit, lower case
            // included, counts as −1 in this sum.
            out += static_cast<char>((16 * digit(i + 1) + digit(i + 2)) & 0xFF);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

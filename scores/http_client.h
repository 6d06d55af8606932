// A minimal HTTP/1.0 client: one object per request, which connects, writes one request, reads the
// whole reply until the server closes, and hands it back with its lines joined by line feeds.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/net.h"

struct Thttp {
    plat::TcpSocket sock;                   // the request's connection; handed to `stream` once open
    std::unique_ptr<plat::LineStream> stream;  // none until a successful Open
    std::string host;                       // the host of the last successful Open
    std::string agent = "VorpexThttp/1.0";
    int autoClose = 0;                      // 1: Get and Post close the connection themselves

    // 1 when connected to `host` on `port`; 0 when the name has no address or the connection
    // fails, leaving host, stream and autoClose as they were. `limits` bound the whole request.
    int Open(const std::string& host, int autoClose, int port = 80, const plat::NetLimits& limits = {});
    // The reply, carriage returns removed and lines joined by line feeds (no final one). The empty
    // text without a successful Open, and when the reply broke a time or size limit.
    std::string Get(const std::string& path);
    // A form-encoded POST of names[i] = values[i]; the reply as Get's.
    std::string Post(const std::string& path, const std::vector<std::string>& names,
                     const std::vector<std::string>& values);
    // Closes the stream and the socket, whichever there is. Returns 0.
    int Close();

    static std::string UrlEncode(const std::string& text);
    static std::string UrlDecode(const std::string& text);

private:
    std::string Exchange(const std::string& request);
};

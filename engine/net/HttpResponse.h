#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The outcome of one request: either a transport failure, or an answer with status and body.
struct HttpResponse {
    long Status = 0;         // 0 when no answer arrived
    std::string StatusLine;  // as received, e.g. "HTTP/1.1 404 Not Found"
    std::vector<uint8_t> Body;
    std::string TransportError;  // empty when the exchange completed

    bool Completed() const { return TransportError.empty(); }
    // The exchange completed with a 2xx status. A redirect that was not to be followed is no
    // success either: its body is not the answer that was asked for.
    bool Succeeded() const { return Completed() && Status >= 200 && Status < 300; }
    // Why the request did not succeed: the transport's text, else the status line; empty on success.
    std::string ErrorText() const;
};

}  // namespace engine

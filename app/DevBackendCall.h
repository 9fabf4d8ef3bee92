#pragma once

#include <functional>
#include <string>

#include "engine/net/HttpClient.h"

namespace hall::app {

// Where the desktop host reaches the reference backend, and as whom.
struct BackendAccess {
    std::string baseUrl;
    std::string token;  // the access token: sent in a header, never logged or shown
};

// The backend's answer envelope, as far as the desktop host reads it.
struct EnvelopeAnswer {
    bool success = false;
    std::string result;   // the result when it is a text (an address, a count)
    std::string message;  // the server's message, or why there was no answer
};

// POSTs `body` to base + `pathAndQuery` with the token and calls `done` on the main thread with
// the envelope (a failure with the transport's text when there is none).
engine::HttpClient::RequestId PostToBackend(engine::HttpClient& http, const BackendAccess& access,
                                            const std::string& pathAndQuery, std::string body,
                                            const std::string& contentType,
                                            std::function<void(EnvelopeAnswer)> done);

}  // namespace hall::app

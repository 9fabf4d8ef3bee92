#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/DevBackendCall.h"

namespace hall::app {

// Pays for a top-up offer through the reference backend's development endpoint, as a phone's
// payment would, and tells how it went.
class DesktopPayment {
public:
    // `success` false comes with the server's message (or the transport's).
    using Done = std::function<void(bool success, const std::string& message)>;

    DesktopPayment(engine::HttpClient& http, const BackendAccess& access);
    ~DesktopPayment();
    DesktopPayment(const DesktopPayment&) = delete;
    DesktopPayment& operator=(const DesktopPayment&) = delete;

    void Pay(int32_t exchangeId, Done done);

private:
    engine::HttpClient& m_http;
    const BackendAccess& m_access;
    std::vector<engine::HttpClient::RequestId> m_pending;
};

}  // namespace hall::app

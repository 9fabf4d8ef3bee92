/*
 * Posts each payment with its exchange id in the query and an empty body, and keeps the ids of
 * unanswered requests so that destruction can cancel them.
 */
#include "app/DesktopPayment.h"

#include <algorithm>

namespace hall::app {

DesktopPayment::DesktopPayment(engine::HttpClient& http, const BackendAccess& access)
    : m_http(http), m_access(access) {}

DesktopPayment::~DesktopPayment() {
    for (auto id : m_pending) {
        m_http.Cancel(id);
    }
}

void DesktopPayment::Pay(int32_t exchangeId, Done done) {
    // Shared because the callback is built before PostToBackend returns the id that it later
    // erases.
    auto id = std::make_shared<engine::HttpClient::RequestId>(0);
    *id = PostToBackend(m_http, m_access, "/dev/pay?exchangeId=" + std::to_string(exchangeId), "", "",
                        [this, id, done = std::move(done)](EnvelopeAnswer answer) {
                            std::erase(m_pending, *id);
                            if (done) {
                                done(answer.success, answer.message);
                            }
                        });
    m_pending.push_back(*id);
}

}  // namespace hall::app

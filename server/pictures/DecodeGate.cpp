/*
 * Shares one pixel budget among threads: Enter waits until the request fits and books it, and the
 * ticket it returns calls Leave on destruction, which wakes the waiters.
 */
#include "server/pictures/DecodeGate.h"

namespace hall::server {

std::optional<DecodeGate::Ticket> DecodeGate::Enter(std::int64_t pixels, std::chrono::milliseconds wait) {
    std::unique_lock lock(m_Mutex);
    if (!m_Freed.wait_for(lock, wait, [&] { return m_InUse + pixels <= m_Budget; })) {
        return std::nullopt;
    }
    m_InUse += pixels;
    return Ticket(*this, pixels);
}

void DecodeGate::Leave(std::int64_t pixels) {
    {
        std::lock_guard guard(m_Mutex);
        m_InUse -= pixels;
    }
    m_Freed.notify_all();
}

}  // namespace hall::server

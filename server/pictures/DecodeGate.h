#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace hall::server {

// Bounds the memory of pictures decoded at once, counted in pixels: a decode waits a little for
// room and is refused past that, so concurrent requests cannot add up to more than the budget.
class DecodeGate {
public:
    explicit DecodeGate(std::int64_t budgetPixels) : m_Budget(budgetPixels) {}

    class Ticket {
    public:
        Ticket(DecodeGate& gate, std::int64_t pixels) : m_Gate(&gate), m_Pixels(pixels) {}
        Ticket(Ticket&& other) noexcept
            : m_Gate(std::exchange(other.m_Gate, nullptr)), m_Pixels(other.m_Pixels) {}
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        Ticket& operator=(Ticket&&) = delete;
        ~Ticket() {
            if (m_Gate) {
                m_Gate->Leave(m_Pixels);
            }
        }

    private:
        DecodeGate* m_Gate;
        std::int64_t m_Pixels;
    };

    // Room for a picture of this many pixels, or nothing when none came free within `wait`.
    std::optional<Ticket> Enter(std::int64_t pixels, std::chrono::milliseconds wait);

private:
    void Leave(std::int64_t pixels);

    std::mutex m_Mutex;
    std::condition_variable m_Freed;
    std::int64_t m_Budget;
    std::int64_t m_InUse = 0;
};

}  // namespace hall::server

#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "support/Deadline.h"

namespace test {

// Runs step (one frame's worth of polling) until done() holds or the deadline (stretched by the
// tests' time scale) passes.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    const auto end = hall::testing::DeadlineIn(deadline);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace test

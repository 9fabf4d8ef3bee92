/*
 * Turns the waits named by tests into deadlines, stretched by a factor read once from the
 * environment: with 3, a wait of 20 s ends after 60 s.
 */
#include "support/Deadline.h"

#include <cmath>
#include <cstdlib>

namespace hall::testing {

namespace {
constexpr double kDefaultScale = 3;
// Beyond this a hung program would hold the test for hours before it fails.
constexpr double kMaxScale = 100;
}  // namespace

double TimeScale() {
    static const double scale = [] {
        const char* text = std::getenv("HALL_TEST_TIME_SCALE");
        if (text == nullptr) {
            return kDefaultScale;
        }
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        // end shows whether the whole text was a number: "fast" stops at its start and "2x" at the
        // x, and both fall back to 3.
        if (end == text || *end != '\0' || !std::isfinite(value) || value <= 0 || value > kMaxScale) {
            return kDefaultScale;
        }
        return value;
    }();
    return scale;
}

std::chrono::steady_clock::time_point DeadlineIn(std::chrono::duration<double> wait) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(wait * TimeScale());
}

}  // namespace hall::testing

#pragma once

#include <chrono>

namespace engine {

// A peer that moves fewer than Bytes in Time is treated as gone: a backend trickling a byte a
// second would otherwise hold a request, and the start-up step waiting on it, for ever.
struct StallLimit {
    long Bytes = 1024;
    std::chrono::seconds Time{30};

    // libcurl measures a speed; the slowest one that still moves Bytes within Time.
    long BytesPerSecond() const {
        const long seconds = Time.count() > 0 ? static_cast<long>(Time.count()) : 1;
        return (Bytes + seconds - 1) / seconds;
    }
};

}  // namespace engine

/*
 * Blocks the calling thread until the deadline, an earlier libcurl timer or a ready descriptor.
 * The sockets of the multi handles and the extra descriptors are gathered into shared select sets,
 * while the earliest wake-up time is tracked beside them. No transfer is advanced here; the
 * caller's next poll does that.
 */
#include "engine/net/NetworkWait.h"

#include <sys/select.h>

#include <algorithm>
#include <thread>

#include <curl/curl.h>

namespace engine {

void WaitForNetworkOrDeadline(std::initializer_list<void*> multis, std::initializer_list<int> readable,
                              std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    fd_set read;
    fd_set write;
    fd_set error;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&error);
    int highest = -1;
    auto wake = deadline;
    for (void* handle : multis) {
        auto* multi = static_cast<CURLM*>(handle);
        if (multi == nullptr) {
            continue;
        }
        int fd = -1;
        if (curl_multi_fdset(multi, &read, &write, &error, &fd) == CURLM_OK) {
            highest = std::max(highest, fd);
        }
        // libcurl's own timers (a connect timeout, a resolver thread it checks on) wake us too.
        long timeoutMs = -1;
        // A negative timeout means libcurl has no timer set; 0 means work is due now, so the check
        // below returns without sleeping.
        if (curl_multi_timeout(multi, &timeoutMs) == CURLM_OK && timeoutMs >= 0) {
            wake = std::min(wake, steady_clock::now() + milliseconds(timeoutMs));
        }
    }
    for (int fd : readable) {
        // FD_SET beyond FD_SETSIZE would write outside the set, so such a descriptor does not end
        // the wait.
        if (fd >= 0 && fd < FD_SETSIZE) {
            FD_SET(fd, &read);
            highest = std::max(highest, fd);
        }
    }
    const auto now = steady_clock::now();
    if (wake <= now) {
        return;
    }
    if (highest < 0) {
        std::this_thread::sleep_until(wake);
        return;
    }
    const auto left = duration_cast<microseconds>(wake - now).count();
    // The microsecond part must stay below one million: 1250000 becomes 1 s and 250000 us.
    timeval timeout{static_cast<time_t>(left / 1000000), static_cast<suseconds_t>(left % 1000000)};
    select(highest + 1, &read, &write, &error, &timeout);
}

}  // namespace engine

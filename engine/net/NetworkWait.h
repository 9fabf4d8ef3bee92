#pragma once

#include <chrono>
#include <initializer_list>

namespace engine {

// Sleeps a self-paced frame loop until its next frame is due, or until a transfer of one of the
// given libcurl multi handles has something to do, whichever comes first. A reply that arrives
// between two frames is then read by the next frame at once instead of up to a frame later, and
// the steps of a transfer (connect, request sent, answer) no longer cost a frame each. Frames stay
// whole frames in the same order; only the wait between two of them gets shorter.
// `multis` are CURLM* handles (null ones are passed over); `readable` are further descriptors whose
// readiness ends the wait too (negative ones are passed over), such as background jobs' results.
void WaitForNetworkOrDeadline(std::initializer_list<void*> multis, std::initializer_list<int> readable,
                              std::chrono::steady_clock::time_point deadline);

}  // namespace engine

/*
 * Produces the time values of each frame, from the wall clock or from a fixed step. Tick updates
 * and returns the same FrameTime each time, so a caller that needs older values must copy them.
 */
#include "engine/base/Clock.h"

#include <algorithm>

namespace engine {

namespace {
// A frame that took longer (a debugger stop, a suspended app) must not throw timers far ahead.
constexpr float kMaxFrameSeconds = 0.25f;
}  // namespace

Clock::Clock() : m_start(WallClock::now()), m_last(m_start) {}

void Clock::UseSteppedTime(float dt) {
    m_stepped = true;
    m_step = dt;
}

void Clock::UseWallTime() {
    m_stepped = false;
    // Without this the first wall tick would also count the time spent in stepped mode.
    m_last = WallClock::now();
}

const FrameTime& Clock::Tick() {
    float unscaled;
    if (m_stepped) {
        unscaled = m_step;
        m_current.realtimeSinceStartup += m_step;
    } else {
        auto now = WallClock::now();
        // After a 2 s stall the frame counts as 0.25 s, while realtimeSinceStartup below still
        // moves by the full 2 s.
        unscaled = std::min(std::chrono::duration<float>(now - m_last).count(), kMaxFrameSeconds);
        m_last = now;
        m_current.realtimeSinceStartup = std::chrono::duration<double>(now - m_start).count();
    }
    m_current.unscaledDeltaTime = unscaled;
    m_current.deltaTime = unscaled * m_timeScale;
    m_current.unscaledTime += unscaled;
    m_current.time += m_current.deltaTime;
    ++m_current.frameCount;
    return m_current;
}

}  // namespace engine

#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The times of one frame, as every update sees them.
struct FrameTime {
    float deltaTime = 0;          // game time of this frame (scaled)
    float unscaledDeltaTime = 0;  // the same frame unscaled
    double time = 0;              // game time since start (scaled)
    double unscaledTime = 0;      // unscaled time since start
    double realtimeSinceStartup = 0;
    uint64_t frameCount = 0;
};

// Produces the frame times: from the wall clock, or stepped by a fixed dt for tests.
class Clock {
public:
    Clock();

    // The next frame advances by a fixed dt instead of the wall clock (tests, scripted runs).
    void UseSteppedTime(float dt);
    void UseWallTime();
    bool IsStepped() const { return m_stepped; }

    void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    float TimeScale() const { return m_timeScale; }

    // Starts a new frame and returns its times.
    const FrameTime& Tick();
    const FrameTime& Current() const { return m_current; }

private:
    using WallClock = std::chrono::steady_clock;
    WallClock::time_point m_start;
    WallClock::time_point m_last;
    bool m_stepped = false;
    float m_step = 0;
    float m_timeScale = 1;
    FrameTime m_current;
};

}  // namespace engine

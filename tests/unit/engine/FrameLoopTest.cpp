/*
 * Adds hooks to a frame loop and checks the order in which they run, the times they are given and
 * what happens when they are removed in mid-frame. The clock is stepped by hand, so the results do
 * not depend on real time.
 */
#include "engine/base/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FrameLoop, RunsPhasesInFrameOrderWhateverTheOrderOfAdding) {
    engine::FrameLoop loop;
    std::vector<std::string> trace;
    loop.Add(engine::FramePhase::EndOfFrame, [&](const engine::FrameTime&) { trace.push_back("end"); });
    loop.Add(engine::FramePhase::Update, [&](const engine::FrameTime&) { trace.push_back("update"); });
    loop.Add(engine::FramePhase::Events, [&](const engine::FrameTime&) { trace.push_back("events"); });
    loop.Add(engine::FramePhase::Input, [&](const engine::FrameTime&) { trace.push_back("input"); });
    // The trailing -1 puts this hook ahead of the other one in Update, although it was added
    // later.
    loop.Add(
        engine::FramePhase::Update, [&](const engine::FrameTime&) { trace.push_back("early update"); }, -1);
    loop.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "events", "early update", "update", "end"}));
}

TEST(FrameLoop, SteppedClockAdvancesGameUnscaledAndFrameCount) {
    engine::FrameLoop loop;
    loop.GetClock().SetTimeScale(2.0f);
    // Ten steps of 0.05 s make 0.5 s unscaled. The time scale of 2 doubles game time to 1.0 s and
    // each delta to 0.1 s.
    loop.Advance(10, 0.05f);
    const auto& t = loop.Time();
    EXPECT_EQ(t.frameCount, 10u);
    EXPECT_NEAR(t.unscaledTime, 0.5, 1e-6);
    EXPECT_NEAR(t.time, 1.0, 1e-6);
    EXPECT_NEAR(t.deltaTime, 0.1f, 1e-6);
    EXPECT_NEAR(t.realtimeSinceStartup, 0.5, 1e-6);
}

TEST(FrameLoop, AHookMayRemoveItselfAndOthersDuringTheFrame) {
    engine::FrameLoop loop;
    int a = 0;
    int b = 0;
    // Both ids are captured by reference and filled in before the first frame runs.
    engine::FrameLoop::HookId second = 0;
    engine::FrameLoop::HookId first = loop.Add(engine::FramePhase::Update, [&](const engine::FrameTime&) {
        ++a;
        loop.Remove(second);
        // The hook removes itself while it is running, so over three frames a reaches only 1; b
        // stays 0 because its hook went before its first turn.
        loop.Remove(first);
    });
    second = loop.Add(engine::FramePhase::Update, [&](const engine::FrameTime&) { ++b; });
    loop.Advance(3, 0.016f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

}  // namespace

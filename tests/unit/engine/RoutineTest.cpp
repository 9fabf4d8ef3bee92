/*
 * Drives coroutines through a RoutineRunner hooked into a FrameLoop and checks when each kind of
 * wait lets them go on. Start runs a routine up to its first wait; after that, only Advance moves
 * time and resumes it, in the routines phase or at the end of the frame. Tests record progress in
 * local variables that the coroutines hold by reference, then compare them between advances.
 * Stopping, failure and cancellation are checked by code after a wait that must not run.
 */
#include "engine/base/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FrameLoop.h"

namespace {

// A frame loop with the runner hooked in the usual steps and a stepped clock.
struct Fixture {
    engine::FrameLoop loop;
    engine::RoutineRunner runner;
    // Both hooks capture this, so a fixture must stay where it was built; a copy's loop would
    // still call the first one's runner.
    Fixture() {
        loop.Add(engine::FramePhase::Routines, [this](const engine::FrameTime& t) { runner.Update(t); });
        loop.Add(engine::FramePhase::EndOfFrame, [this](const engine::FrameTime&) { runner.EndOfFrame(); });
    }
};

// The coroutine keeps only a reference to trace, so the vector must outlive the routine.
engine::Routine WaitThenMark(double seconds, std::vector<std::string>& trace) {
    trace.push_back("start");
    co_await engine::WaitForSeconds(seconds);
    trace.push_back("after wait");
}

TEST(Routine, RunsToItsFirstWaitAtOnceAndResumesAfterTheGameTime) {
    Fixture f;
    std::vector<std::string> trace;
    f.runner.Start(nullptr, WaitThenMark(0.5, trace));
    EXPECT_EQ(trace, std::vector<std::string>{"start"});
    f.loop.Advance(4, 0.1f);  // 0.4 s
    EXPECT_EQ(trace.size(), 1u);
    f.loop.Advance(1, 0.1f);  // 0.5 s
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_EQ(f.runner.Count(), 0u) << "a finished routine is gone";
}

TEST(Routine, GameTimeWaitsStretchWithTheTimeScaleButUnscaledOnesDoNot) {
    Fixture f;
    bool scaled = false;
    bool unscaled = false;
    // A coroutine lambda reaches its captures through the closure object, which is not copied into
    // the coroutine. Keeping the lambda in a named local lets it outlive the waits; calling a
    // temporary one would leave dangling captures after the first suspension.
    auto waitScaled = [&]() -> engine::Routine {
        co_await engine::WaitForSeconds(1.0);
        scaled = true;
    };
    auto waitUnscaled = [&]() -> engine::Routine {
        co_await engine::WaitForSeconds(1.0, true);
        unscaled = true;
    };
    f.loop.GetClock().SetTimeScale(0.5f);
    f.runner.Start(nullptr, waitScaled());
    f.runner.Start(nullptr, waitUnscaled());
    // Ten frames of 0.1 s make 1.0 s unscaled but only 0.5 s of game time at scale 0.5, so the
    // scaled wait needs ten more.
    f.loop.Advance(10, 0.1f);
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
    f.loop.Advance(10, 0.1f);
    EXPECT_TRUE(scaled);
}

TEST(Routine, EndOfFrameWaitResumesInTheSameFrameAfterUpdates) {
    Fixture f;
    std::vector<std::string> trace;
    f.loop.Add(engine::FramePhase::Update, [&](const engine::FrameTime&) { trace.push_back("update"); });
    auto routine = [&]() -> engine::Routine {
        co_await engine::WaitForEndOfFrame();
        trace.push_back("end of frame");
    };
    f.runner.Start(nullptr, routine());
    f.loop.Advance(1, 0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "end of frame"}));
}

TEST(Routine, StopAllOfAnOwnerEndsOnlyItsRoutines) {
    Fixture f;
    // Only the addresses of these two serve, as owner identities; their values are not used.
    int owner1 = 0;
    int owner2 = 0;
    int resumed = 0;
    auto routine = [&]() -> engine::Routine {
        co_await engine::WaitForSeconds(0.1);
        ++resumed;
    };
    f.runner.Start(&owner1, routine());
    f.runner.Start(&owner1, routine());
    f.runner.Start(&owner2, routine());
    f.runner.StopAll(&owner1);
    // Three frames give 0.3 s, well past the 0.1 s wait, so a routine that escaped StopAll would
    // be counted too.
    f.loop.Advance(3, 0.1f);
    EXPECT_EQ(resumed, 1);
}

TEST(Routine, WaitUntilChecksItsConditionEveryFrame) {
    Fixture f;
    bool flag = false;
    bool done = false;
    auto routine = [&]() -> engine::Routine {
        co_await engine::WaitUntil([&] { return flag; });
        done = true;
    };
    f.runner.Start(nullptr, routine());
    f.loop.Advance(5, 0.1f);
    EXPECT_FALSE(done);
    flag = true;
    f.loop.Advance(1, 0.1f);
    EXPECT_TRUE(done);
}

TEST(Routine, CallbackAwaitResumesOnALaterFrameWithTheValue) {
    Fixture f;
    engine::Completion<int> pending;
    int got = 0;
    auto routine = [&]() -> engine::Routine {
        got = co_await engine::AwaitCallback<int>([&](engine::Completion<int> done) {
            done.Succeed(41);  // completes inside the start: must still not resume inside it
            // The copy refers to the same await, which lets the test complete it a second time
            // from outside. The first value stands: 41, plus 1 after resuming, gives 42.
            pending = done;
        });
        got += 1;
    };
    f.runner.Start(nullptr, routine());
    EXPECT_EQ(got, 0);
    pending.Succeed(99);  // a second completion does not count
    f.loop.Advance(1, 0.016f);
    EXPECT_EQ(got, 42);
}

TEST(Routine, FailedAwaitEndsTheRoutineQuietly) {
    Fixture f;
    engine::Completion<std::string> pending;
    bool after = false;
    auto routine = [&]() -> engine::Routine {
        co_await engine::AwaitCallback<std::string>(
            [&](engine::Completion<std::string> done) { pending = done; });
        after = true;
    };
    f.runner.Start(nullptr, routine());
    // Nothing is thrown into the routine and no value is delivered; the next frames remove it
    // without running the line after the wait.
    pending.Fail();
    f.loop.Advance(2, 0.016f);
    EXPECT_FALSE(after);
    EXPECT_EQ(f.runner.Count(), 0u);
    pending.Succeed("late");  // completing a routine that is gone does nothing
    f.loop.Advance(1, 0.016f);
    EXPECT_FALSE(after);
}

TEST(Routine, DelayBoundToACancelledTokenEndsTheRoutine) {
    Fixture f;
    engine::CancellationTokenSource source;
    int steps = 0;
    auto routine = [&]() -> engine::Routine {
        while (true) {
            // The delay is shorter than a 0.016 s frame, so each frame finishes exactly one and
            // three frames give three steps. The loop has no exit of its own: cancelling the token
            // during a pending delay is what ends the routine.
            co_await engine::Delay(0.001, source.Token());
            ++steps;
        }
    };
    f.runner.Start(nullptr, routine());
    f.loop.Advance(3, 0.016f);
    EXPECT_EQ(steps, 3);
    source.Cancel();
    f.loop.Advance(3, 0.016f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(f.runner.Count(), 0u);
}

TEST(Routine, ARoutineMayStopItselfWhileRunning) {
    Fixture f;
    engine::RoutineId self = 0;
    bool after = false;
    auto routine = [&]() -> engine::Routine {
        // This first wait lets Start return and fill in self; without it, Stop would be called
        // with 0.
        co_await engine::WaitForNextFrame();
        // Destroying a coroutine that is not suspended is undefined behaviour, so a stop from
        // inside can take effect only once the routine reaches its next wait.
        f.runner.Stop(self);
        co_await engine::WaitForNextFrame();
        after = true;
    };
    self = f.runner.Start(nullptr, routine());
    f.loop.Advance(3, 0.016f);
    EXPECT_FALSE(after);
    EXPECT_FALSE(f.runner.IsRunning(self));
}

}  // namespace

#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/base/Cancellation.h"
#include "engine/base/Clock.h"

namespace engine {

class RoutineRunner;
using RoutineId = uint64_t;

// A resumable routine: a C++20 coroutine that suspends on the awaitables below and is resumed by
// the RoutineRunner on the main loop. Started with RoutineRunner::Start; it runs at once up to its
// first wait.
class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        RoutineId id = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineRunner;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle Release() { return std::exchange(m_handle, {}); }
    Handle m_handle;
};

// Owns every running routine, resumes them in the routine and end-of-frame steps of the frame,
// and stops them per owner.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // owner may be null; StopAll(owner) ends every routine started with it.
    RoutineId Start(const void* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const void* owner);
    bool IsRunning(RoutineId id) const { return m_routines.count(id) > 0; }
    size_t Count() const { return m_routines.size(); }

    // Resumes timed, conditional, next-frame and completed waits. Called once a frame.
    void Update(const FrameTime& time);
    // Resumes end-of-frame waits.
    void EndOfFrame();

    // Used by the awaitables.
    void WaitSeconds(RoutineId id, double seconds, bool unscaled);
    void WaitEndOfFrame(RoutineId id);
    void WaitNextFrame(RoutineId id);
    void WaitUntil(RoutineId id, std::function<bool()> condition);
    // An outside operation will complete the wait; returns a generation to pass back to Complete.
    uint64_t WaitExternal(RoutineId id);
    // Marks the outside wait done: resumed on the next Update, or ended quietly when failed.
    void Complete(RoutineId id, uint64_t generation, bool succeeded);
    bool IsWaitingExternal(RoutineId id, uint64_t generation) const;
    // While the routine waits, a cancelled token ends it quietly instead of resuming it.
    void BindCancellation(RoutineId id, CancellationToken token);

private:
    enum class WaitKind { None, Seconds, EndOfFrame, NextFrame, Until, External, Ready, Failed };
    struct State {
        Routine::Handle handle;
        const void* owner = nullptr;
        WaitKind wait = WaitKind::None;
        double until = 0;
        bool unscaled = false;
        std::function<bool()> condition;
        uint64_t generation = 0;
        CancellationToken token;
        bool stopRequested = false;
    };
    void Resume(RoutineId id);
    void Finish(RoutineId id);

    std::map<RoutineId, State> m_routines;
    RoutineId m_nextId = 1;
    RoutineId m_running = 0;  // the routine executing right now; it cannot be destroyed from inside
    uint64_t m_nextGeneration = 1;
    double m_time = 0;
    double m_unscaledTime = 0;
};

namespace detail {
struct RoutineAwaitBase {
    RoutineRunner* runner = nullptr;
    RoutineId id = 0;
    bool await_ready() const noexcept { return false; }
    void Bind(Routine::Handle h) {
        runner = h.promise().runner;
        id = h.promise().id;
    }
};
}  // namespace detail

// Waits for seconds of game time (scaled), or of unscaled time.
struct WaitForSeconds : detail::RoutineAwaitBase {
    double seconds;
    bool unscaled;
    explicit WaitForSeconds(double s, bool unscaledTime = false) : seconds(s), unscaled(unscaledTime) {}
    void await_suspend(Routine::Handle h) {
        Bind(h);
        runner->WaitSeconds(id, seconds, unscaled);
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame : detail::RoutineAwaitBase {
    void await_suspend(Routine::Handle h) {
        Bind(h);
        runner->WaitEndOfFrame(id);
    }
    void await_resume() const noexcept {}
};

struct WaitForNextFrame : detail::RoutineAwaitBase {
    void await_suspend(Routine::Handle h) {
        Bind(h);
        runner->WaitNextFrame(id);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil : detail::RoutineAwaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        Bind(h);
        runner->WaitUntil(id, condition);
    }
    void await_resume() const noexcept {}
};

// Completes an outside wait. Safe to call after the routine was stopped (then it does nothing),
// and safe to call more than once (only the first call counts).
template <class T>
class Completion {
public:
    Completion() = default;
    Completion(RoutineRunner* runner, RoutineId id, uint64_t generation,
               std::shared_ptr<std::optional<T>> slot)
        : m_runner(runner), m_id(id), m_generation(generation), m_slot(std::move(slot)) {}

    void Succeed(T value) const {
        if (Pending()) {
            *m_slot = std::move(value);
            m_runner->Complete(m_id, m_generation, true);
        }
    }
    void Fail() const {
        if (Pending()) {
            m_runner->Complete(m_id, m_generation, false);
        }
    }

private:
    bool Pending() const { return m_runner && m_runner->IsWaitingExternal(m_id, m_generation); }
    RoutineRunner* m_runner = nullptr;
    RoutineId m_id = 0;
    uint64_t m_generation = 0;
    std::shared_ptr<std::optional<T>> m_slot;
};

// Awaits an operation that reports through a callback. The starter receives a Completion; a
// failed completion ends the awaiting routine quietly, as if it had returned.
//   T value = co_await AwaitCallback<T>([](Completion<T> done) { load(..., done); });
template <class T>
struct AwaitCallback : detail::RoutineAwaitBase {
    std::function<void(Completion<T>)> starter;
    std::shared_ptr<std::optional<T>> slot = std::make_shared<std::optional<T>>();
    explicit AwaitCallback(std::function<void(Completion<T>)> s) : starter(std::move(s)) {}
    void await_suspend(Routine::Handle h) {
        Bind(h);
        uint64_t generation = runner->WaitExternal(id);
        starter(Completion<T>(runner, id, generation, slot));
    }
    T await_resume() { return std::move(**slot); }
};

// Waits seconds of unscaled time; a cancelled token ends the routine quietly instead of resuming.
struct Delay : detail::RoutineAwaitBase {
    double seconds;
    CancellationToken token;
    Delay(double s, CancellationToken t) : seconds(s), token(std::move(t)) {}
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine

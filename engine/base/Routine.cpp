/*
 * Keeps coroutines in a map by id, each with a record of what it waits for. Start takes the handle
 * over from the Routine and runs it; an awaitable then calls one of the Wait methods to record the
 * wait, and Update or EndOfFrame resumes the routine when that wait is over. Resume clears the old
 * wait, runs to the next suspension, and calls Finish once the coroutine is done or was asked to
 * stop. The map has no lock, so calls must come from one thread.
 */
#include "engine/base/Routine.h"

#include <exception>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// Swallowing the exception lets the coroutine reach its final suspend, where Resume sees it done
// and frees it.
void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the loop goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

RoutineRunner::~RoutineRunner() {
    for (auto& [id, state] : m_routines) {
        state.handle.destroy();
    }
}

RoutineId RoutineRunner::Start(const void* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        // Ids start at 1, so 0 can mean no routine here and nothing running in m_running.
        return 0;
    }
    RoutineId id = m_nextId++;
    handle.promise().runner = this;
    handle.promise().id = id;
    State state;
    state.handle = handle;
    state.owner = owner;
    m_routines[id] = std::move(state);
    // The routine may finish inside this call; the id returned then names nothing, and stopping it
    // does nothing.
    Resume(id);
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    Finish(id);
}

void RoutineRunner::StopAll(const void* owner) {
    std::vector<RoutineId> ids;
    for (const auto& [id, state] : m_routines) {
        if (state.owner == owner) {
            ids.push_back(id);
        }
    }
    for (RoutineId id : ids) {
        Finish(id);
    }
}

void RoutineRunner::Finish(RoutineId id) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) {
        return;
    }
    if (id == m_running) {
        // Stopped from inside itself: end it once it has suspended again.
        it->second.stopRequested = true;
        return;
    }
    Routine::Handle handle = it->second.handle;
    // Erased before the frame is destroyed, so destructors of the routine's locals that call the
    // runner no longer find this id.
    m_routines.erase(it);
    handle.destroy();
}

void RoutineRunner::Resume(RoutineId id) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) {
        return;
    }
    State& state = it->second;
    state.wait = WaitKind::None;
    state.condition = nullptr;
    state.token = CancellationToken();
    Routine::Handle handle = state.handle;
    RoutineId outer = m_running;
    m_running = id;
    handle.resume();
    // A routine may start another: while 3 runs, starting 4 sets m_running to 4 and then back to
    // 3, so 3 stopping itself is still deferred. It must be restored before Finish below, which
    // would otherwise only set the stop flag again.
    m_running = outer;
    auto after = m_routines.find(id);
    if (after != m_routines.end() && (handle.done() || after->second.stopRequested)) {
        Finish(id);
    }
}

void RoutineRunner::Update(const FrameTime& time) {
    m_time = time.time;
    m_unscaledTime = time.unscaledTime;
    // Ids are collected first because a resumed routine may start or stop others and so change the
    // map. Resume and Finish ignore ids that have gone meanwhile.
    std::vector<RoutineId> due;
    std::vector<RoutineId> failed;
    for (auto& [id, state] : m_routines) {
        // Tested before the wait, so a routine cancelled by the frame in which its time is up ends
        // without resuming.
        if (state.token.IsCancellationRequested()) {
            failed.push_back(id);
            continue;
        }
        switch (state.wait) {
            case WaitKind::Seconds:
                if ((state.unscaled ? m_unscaledTime : m_time) >= state.until) {
                    due.push_back(id);
                }
                break;
            case WaitKind::NextFrame:
            case WaitKind::Ready:
                due.push_back(id);
                break;
            case WaitKind::Until:
                if (state.condition()) {
                    due.push_back(id);
                }
                break;
            case WaitKind::Failed:
                failed.push_back(id);
                break;
            default:
                break;
        }
    }
    for (RoutineId id : failed) {
        Finish(id);
    }
    for (RoutineId id : due) {
        Resume(id);
    }
}

void RoutineRunner::EndOfFrame() {
    std::vector<RoutineId> due;
    for (auto& [id, state] : m_routines) {
        if (state.wait == WaitKind::EndOfFrame) {
            due.push_back(id);
        }
    }
    for (RoutineId id : due) {
        Resume(id);
    }
}

void RoutineRunner::WaitSeconds(RoutineId id, double seconds, bool unscaled) {
    auto it = m_routines.find(id);
    if (it != m_routines.end()) {
        it->second.wait = WaitKind::Seconds;
        it->second.unscaled = unscaled;
        // Counts from the latest Update, not from the moment of the call: at 10.0, a wait of 0.5
        // gives 10.5, so a frame at 10.48 leaves it waiting and one at 10.51 resumes it.
        it->second.until = (unscaled ? m_unscaledTime : m_time) + seconds;
    }
}

void RoutineRunner::WaitEndOfFrame(RoutineId id) {
    auto it = m_routines.find(id);
    if (it != m_routines.end()) {
        it->second.wait = WaitKind::EndOfFrame;
    }
}

void RoutineRunner::WaitNextFrame(RoutineId id) {
    auto it = m_routines.find(id);
    if (it != m_routines.end()) {
        it->second.wait = WaitKind::NextFrame;
    }
}

void RoutineRunner::WaitUntil(RoutineId id, std::function<bool()> condition) {
    auto it = m_routines.find(id);
    if (it != m_routines.end()) {
        it->second.wait = WaitKind::Until;
        it->second.condition = std::move(condition);
    }
}

uint64_t RoutineRunner::WaitExternal(RoutineId id) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) {
        return 0;
    }
    it->second.wait = WaitKind::External;
    // A new number for each wait exposes late answers: if the routine has moved on from generation
    // 7 to 8, Complete with 7 does nothing.
    it->second.generation = m_nextGeneration++;
    return it->second.generation;
}

bool RoutineRunner::IsWaitingExternal(RoutineId id, uint64_t generation) const {
    auto it = m_routines.find(id);
    return it != m_routines.end() && it->second.wait == WaitKind::External &&
           it->second.generation == generation;
}

void RoutineRunner::Complete(RoutineId id, uint64_t generation, bool succeeded) {
    if (!IsWaitingExternal(id, generation)) {
        return;
    }
    // Only marks the wait, because a starter may complete at once, while await_suspend is still
    // running; the next Update acts on it.
    m_routines[id].wait = succeeded ? WaitKind::Ready : WaitKind::Failed;
}

void RoutineRunner::BindCancellation(RoutineId id, CancellationToken token) {
    auto it = m_routines.find(id);
    if (it != m_routines.end()) {
        it->second.token = std::move(token);
    }
}

void Delay::await_suspend(Routine::Handle h) {
    Bind(h);
    runner->WaitSeconds(id, seconds, true);
    runner->BindCancellation(id, token);
}

}  // namespace engine

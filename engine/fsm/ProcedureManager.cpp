/*
 * Runs a chain of procedures, one at a time, and measures each visit. Starting and changing both
 * end in Enter, which stamps the frame, wall time and CPU time that LogVisit later subtracts from.
 * Update forwards the frame to the active procedure, which may change to another from inside its
 * hook.
 */
#include "engine/fsm/ProcedureManager.h"

#include <time.h>

#include <chrono>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace {

// A steady clock, so only differences mean anything and setting the system time does not disturb
// them.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counts the calling thread only, so a visit has to start and end on the same thread. CPU time far
// below wall time means the procedure mostly waited.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

ProcedureManager::~ProcedureManager() {
    Shutdown();
}

ProcedureBase* ProcedureManager::Find(const std::string& name) const {
    for (const auto& p : m_procedures) {
        if (p->Name() == name) {
            return p.get();
        }
    }
    return nullptr;
}

void ProcedureManager::StartWith(ProcedureBase* first) {
    if (first == nullptr || m_current != nullptr) {
        Log::Error("procedure manager: cannot start (no such procedure, or already running)");
        return;
    }
    Enter(first);
}

// An unknown target leaves the current procedure running. With none active this works as a start,
// and changing to the current one leaves and re-enters it.
void ProcedureManager::ChangeTo(ProcedureBase* next) {
    if (next == nullptr) {
        Log::Error("procedure manager: change to an unknown procedure");
        return;
    }
    if (m_current != nullptr) {
        // Logged before OnLeave, so the time spent leaving is not part of the visit.
        LogVisit(*m_current, next);
        m_current->OnLeave(*this, false);
    }
    Enter(next);
}

void ProcedureManager::Enter(ProcedureBase* next) {
    // Everything is set before OnEnter because that hook may itself change procedure; nothing here
    // may touch the state afterwards.
    m_current = next;
    m_visit = {m_frame, WallSeconds(), ThreadCpuSeconds()};
    m_current->OnEnter(*this);
}

void ProcedureManager::LogVisit(const ProcedureBase& left, const ProcedureBase* next) const {
    char text[160];
    // Entered in frame 120 and left in frame 150 gives 30 frames. Text beyond the buffer is cut
    // off.
    std::snprintf(text, sizeof text, "procedure %s: %llu frames, %.1f ms, cpu %.1f ms; next %s",
                  left.Name().c_str(), static_cast<unsigned long long>(m_frame - m_visit.enteredFrame),
                  (WallSeconds() - m_visit.enteredSeconds) * 1e3,
                  (ThreadCpuSeconds() - m_visit.enteredCpuSeconds) * 1e3, next ? next->Name().c_str() : "-");
    Log::Info(text);
}

void ProcedureManager::Update(const FrameTime& time) {
    // Stored first, so a visit that begins inside OnUpdate is stamped with this frame.
    m_frame = time.frameCount;
    if (m_current != nullptr) {
        m_current->OnUpdate(*this, time);
    }
}

// Repeating it is harmless, so the destructor can call it after an explicit shutdown. No visit is
// logged.
void ProcedureManager::Shutdown() {
    if (m_current != nullptr) {
        m_current->OnLeave(*this, true);
        m_current = nullptr;
    }
}

std::optional<ProcedureValue> ProcedureManager::GetData(const std::string& name) const {
    auto it = m_data.find(name);
    if (it == m_data.end()) {
        return std::nullopt;
    }
    return it->second;
}

// An empty result means the slot is missing, which differs from a stored 0. Widening keeps the
// sign.
std::optional<int64_t> ProcedureManager::GetInteger(const std::string& name) const {
    auto value = GetData(name);
    if (!value) {
        return std::nullopt;
    }
    return std::visit([](auto v) { return static_cast<int64_t>(v); }, *value);
}

}  // namespace engine

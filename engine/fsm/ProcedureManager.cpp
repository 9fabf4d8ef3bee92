#include "engine/fsm/ProcedureManager.h"

#include "engine/base/Log.h"

namespace engine {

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
    m_current = first;
    m_current->OnEnter(*this);
}

void ProcedureManager::ChangeTo(ProcedureBase* next) {
    if (next == nullptr) {
        Log::Error("procedure manager: change to an unknown procedure");
        return;
    }
    if (m_current != nullptr) {
        m_current->OnLeave(*this, false);
    }
    m_current = next;
    m_current->OnEnter(*this);
}

void ProcedureManager::Update(const FrameTime& time) {
    if (m_current != nullptr) {
        m_current->OnUpdate(*this, time);
    }
}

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

std::optional<int64_t> ProcedureManager::GetInteger(const std::string& name) const {
    auto value = GetData(name);
    if (!value) {
        return std::nullopt;
    }
    return std::visit([](auto v) { return static_cast<int64_t>(v); }, *value);
}

}  // namespace engine

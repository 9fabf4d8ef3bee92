#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/base/Clock.h"

namespace engine {

class ProcedureManager;

// One step of a procedure chain. Exactly one is active; it is entered once, updated every frame,
// and hands over by naming the next one.
class ProcedureBase {
public:
    virtual ~ProcedureBase() = default;
    virtual std::string Name() const = 0;
    virtual void OnInit(ProcedureManager&) {}
    virtual void OnEnter(ProcedureManager&) {}
    virtual void OnUpdate(ProcedureManager&, const FrameTime&) {}
    virtual void OnLeave(ProcedureManager&, bool /*isShutdown*/) {}
};

// A named data slot holds one typed integer.
using ProcedureValue = std::variant<int16_t, int32_t, int64_t>;

class ProcedureManager {
public:
    ProcedureManager() = default;
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    // Procedures are added before Start; each is created once and kept for the run.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        m_procedures.push_back(std::move(owned));
        m_byType[std::type_index(typeid(T))] = &ref;
        ref.OnInit(*this);
        return ref;
    }

    template <class T>
    T* Get() const {
        auto it = m_byType.find(std::type_index(typeid(T)));
        return it == m_byType.end() ? nullptr : static_cast<T*>(it->second);
    }

    ProcedureBase* Find(const std::string& name) const;

    template <class T>
    void Start() {
        StartWith(Get<T>());
    }
    void StartWith(ProcedureBase* first);

    // Leaves the current procedure and enters the next one at once (same frame).
    template <class T>
    void ChangeState() {
        ChangeTo(Get<T>());
    }
    void ChangeTo(ProcedureBase* next);

    ProcedureBase* Current() const { return m_current; }
    std::string CurrentName() const { return m_current ? m_current->Name() : std::string(); }

    // Updates the active procedure once.
    void Update(const FrameTime& time);
    void Shutdown();

    void SetData(const std::string& name, ProcedureValue value) { m_data[name] = value; }
    bool HasData(const std::string& name) const { return m_data.count(name) > 0; }
    bool RemoveData(const std::string& name) { return m_data.erase(name) > 0; }
    std::optional<ProcedureValue> GetData(const std::string& name) const;
    // The slot's value widened to 64 bits, whatever integer type it was stored as.
    std::optional<int64_t> GetInteger(const std::string& name) const;

private:
    std::vector<std::unique_ptr<ProcedureBase>> m_procedures;
    std::map<std::type_index, ProcedureBase*> m_byType;
    std::map<std::string, ProcedureValue> m_data;
    // Where the time of a start goes: each procedure's frames, wall time and CPU time of this
    // thread, written to the log when it hands over.
    struct Visit {
        uint64_t enteredFrame = 0;
        double enteredSeconds = 0;
        double enteredCpuSeconds = 0;
    };
    void Enter(ProcedureBase* next);
    void LogVisit(const ProcedureBase& left, const ProcedureBase* next) const;

    ProcedureBase* m_current = nullptr;
    Visit m_visit;
    uint64_t m_frame = 0;
};

}  // namespace engine

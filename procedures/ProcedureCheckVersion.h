/*
 * Declares the step that fetches the version record and keeps it until OnUpdate has passed the
 * version list fields on.
 */
#pragma once

#include <vector>

#include "backend/records/StartupRecords.h"
#include "engine/events/EventBus.h"
#include "engine/fsm/ProcedureManager.h"

namespace hall {

// Asks the backend for the latest version and sets the resource download prefix.
class ProcedureCheckVersion : public engine::ProcedureBase {
public:
    std::string Name() const override { return "ProcedureCheckVersion"; }
    void OnEnter(engine::ProcedureManager& procedures) override;
    void OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) override;
    void OnLeave(engine::ProcedureManager& procedures, bool isShutdown) override;

private:
    // Expects the raw body of the answer, and raises m_CheckVersionComplete only on the paths that
    // let start-up go on.
    void OnWebRequestSuccess(const std::vector<uint8_t>& bytes);

    VersionInfo m_VersionInfo;
    bool m_CheckVersionComplete = false;
    // Read only after m_CheckVersionComplete is true; false leads to ProcedureVerifyResources.
    bool m_NeedUpdateVersion = false;
    std::vector<engine::EventSubscription> m_subscriptions;
};

}  // namespace hall

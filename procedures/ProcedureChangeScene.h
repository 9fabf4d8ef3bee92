/*
 * Declares the start-up step between preloading and the main procedure, which leaves only when
 * both of its flags are true.
 */
#pragma once

#include <vector>

#include "engine/events/EventBus.h"
#include "engine/fsm/ProcedureManager.h"

namespace hall {

// Loads the hall scene; the main procedure follows once it stands.
class ProcedureChangeScene : public engine::ProcedureBase {
public:
    // Compared with the nextSceneID slot that ProcedurePreLoad fills.
    static constexpr int MainSceneID = 1;

    std::string Name() const override { return "ProcedureChangeScene"; }
    void OnEnter(engine::ProcedureManager& procedures) override;
    void OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) override;
    void OnLeave(engine::ProcedureManager& procedures, bool isShutdown) override;

private:
    bool m_ChangeToMain = false;
    bool m_IsChangeSceneComplete = false;
    // Filled in OnEnter and cleared in OnLeave, so the handlers live only while this procedure is
    // active.
    std::vector<engine::EventSubscription> m_subscriptions;
};

}  // namespace hall

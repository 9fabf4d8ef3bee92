#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventBus.h"
#include "engine/fsm/ProcedureManager.h"

namespace engine {
class Font;
}

namespace hall {

// Loads the item and form tables and the main font in parallel, then hands over to the scene change.
class ProcedurePreLoad : public engine::ProcedureBase {
public:
    static const std::vector<std::string> DataTableNames;

    std::string Name() const override { return "ProcedurePreLoad"; }
    void OnEnter(engine::ProcedureManager& procedures) override;
    void OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) override;
    void OnLeave(engine::ProcedureManager& procedures, bool isShutdown) override;

    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

private:
    void LoadFont(const std::string& fontName);

    std::map<std::string, bool> m_LoadedFlag;
    std::vector<engine::EventSubscription> m_subscriptions;
};

}  // namespace hall

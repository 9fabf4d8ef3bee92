#pragma once

#include "engine/fsm/ProcedureManager.h"

namespace hall {

// Package mode: every resource ships with the app and is initialised once.
class ProcedureInitResources : public engine::ProcedureBase {
public:
    std::string Name() const override { return "ProcedureInitResources"; }
    void OnEnter(engine::ProcedureManager& procedures) override;
    void OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) override;

private:
    bool m_InitResourcesComplete = false;
};

}  // namespace hall

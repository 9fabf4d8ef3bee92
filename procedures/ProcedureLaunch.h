#pragma once

#include "engine/fsm/ProcedureManager.h"

namespace hall {

// The first procedure: waits until the host's token message has arrived.
class ProcedureLaunch : public engine::ProcedureBase {
public:
    std::string Name() const override { return "ProcedureLaunch"; }
    void OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) override;
};

}  // namespace hall

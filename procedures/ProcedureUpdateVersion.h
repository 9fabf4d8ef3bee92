#pragma once

#include "engine/fsm/ProcedureManager.h"

namespace hall {

// Downloads and installs the resource version list the version check named.
class ProcedureUpdateVersion : public engine::ProcedureBase {
public:
    std::string Name() const override { return "ProcedureUpdateVersion"; }
    void OnEnter(engine::ProcedureManager& procedures) override;
    void OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) override;

private:
    bool m_UpdateVersionComplete = false;
};

}  // namespace hall

#pragma once

#include "engine/fsm/ProcedureManager.h"

namespace hall {

// Nothing is verified here: the resource check that follows compares every file with its list.
class ProcedureVerifyResources : public engine::ProcedureBase {
public:
    std::string Name() const override { return "ProcedureVerifyResources"; }
    void OnEnter(engine::ProcedureManager& procedures) override;

private:
    bool m_VerifyResourcesComplete = false;
};

}  // namespace hall

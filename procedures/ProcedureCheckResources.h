/*
 * Declares the step that turns the result of a resource check into the choice between downloading
 * and preloading.
 */
#pragma once

#include <cstdint>

#include "engine/fsm/ProcedureManager.h"

namespace hall {

// Asks the resource manager which resources are missing or outdated.
class ProcedureCheckResources : public engine::ProcedureBase {
public:
    std::string Name() const override { return "ProcedureCheckResources"; }
    void OnEnter(engine::ProcedureManager& procedures) override;
    void OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) override;

private:
    // The three fields below mean something only once this is true.
    bool m_CheckResourcesComplete = false;
    bool m_NeedUpdateResources = false;
    int32_t m_UpdateResourceCount = 0;
    // In bytes, and 64 bits wide because it is a sum over resources.
    int64_t m_UpdateResourceTotalCompressedLength = 0;
};

}  // namespace hall

/*
 * Starts the resource initialisation on entry and moves on to ProcedurePreLoad in the first update
 * after its callback has run.
 */
#include "core/procedures/ProcedureInitResources.h"

#include "core/GameEntry.h"
#include "core/procedures/ProcedurePreLoad.h"
#include "engine/resource/ResourceUpdateManager.h"

namespace hall {

void ProcedureInitResources::OnEnter(engine::ProcedureManager&) {
    // Cleared before the call, so the result of a callback that runs at once is not overwritten.
    m_InitResourcesComplete = false;
    GameEntry::ResourceUpdate().InitResources([this] { m_InitResourcesComplete = true; });
}

void ProcedureInitResources::OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime&) {
    if (m_InitResourcesComplete) {
        procedures.ChangeState<ProcedurePreLoad>();
    }
}

}  // namespace hall

/*
 * Starts the resource initialisation on entry and moves to ProcedurePreLoad on the first update
 * after its callback has raised the flag, which is lowered before each start.
 */
#include "procedures/ProcedureInitResources.h"

#include "core/GameEntry.h"
#include "engine/resource/ResourceUpdateManager.h"
#include "procedures/ProcedurePreLoad.h"

namespace hall {

void ProcedureInitResources::OnEnter(engine::ProcedureManager&) {
    m_InitResourcesComplete = false;
    GameEntry::ResourceUpdate().InitResources([this] { m_InitResourcesComplete = true; });
}

void ProcedureInitResources::OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime&) {
    if (m_InitResourcesComplete) {
        procedures.ChangeState<ProcedurePreLoad>();
    }
}

}  // namespace hall

/*
 * Starts a resource check and picks the next procedure from its answer: ProcedureUpdateResources
 * if at least one resource needs an update, otherwise ProcedurePreLoad. The callback only records
 * the result, and OnUpdate acts on it.
 */
#include "procedures/ProcedureCheckResources.h"

#include "core/GameEntry.h"
#include "engine/resource/ResourceUpdateManager.h"
#include "procedures/ProcedurePreLoad.h"
#include "procedures/ProcedureUpdateResources.h"

namespace hall {

void ProcedureCheckResources::OnEnter(engine::ProcedureManager&) {
    // Reset before the check starts, so that a result from an earlier visit cannot trigger a
    // switch.
    m_CheckResourcesComplete = false;
    m_NeedUpdateResources = false;
    m_UpdateResourceCount = 0;
    m_UpdateResourceTotalCompressedLength = 0;
    GameEntry::ResourceUpdate().CheckResources(
        [this](int32_t, int32_t, int32_t updateCount, int64_t, int64_t updateTotalCompressedLength) {
            m_CheckResourcesComplete = true;
            m_NeedUpdateResources = updateCount > 0;
            m_UpdateResourceCount = updateCount;
            m_UpdateResourceTotalCompressedLength = updateTotalCompressedLength;
        });
}

void ProcedureCheckResources::OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime&) {
    if (!m_CheckResourcesComplete) {
        return;
    }
    if (m_NeedUpdateResources) {
        // ProcedureUpdateResources reads both slots in its OnEnter, so they must be set before the
        // state changes.
        procedures.SetData("UpdateResourceCount", m_UpdateResourceCount);
        procedures.SetData("UpdateResourceTotalCompressedLength", m_UpdateResourceTotalCompressedLength);
        procedures.ChangeState<ProcedureUpdateResources>();
    } else {
        procedures.ChangeState<ProcedurePreLoad>();
    }
}

}  // namespace hall

/*
 * Downloads the new version list and goes on to ProcedureVerifyResources once it has arrived. The
 * expected lengths and hash codes come from the slots that ProcedureCheckVersion filled. A failure
 * only shows a toast and leaves the flag down, so start-up stays here.
 */
#include "procedures/ProcedureUpdateVersion.h"

#include "bridge/ToastText.h"
#include "core/GameEntry.h"
#include "engine/resource/ResourceUpdateManager.h"
#include "procedures/ProcedureVerifyResources.h"

namespace hall {
namespace {

// Reads a slot and removes it, so the value is used once. A missing slot gives 0.
int32_t TakeSlot(engine::ProcedureManager& procedures, const std::string& name) {
    auto value = procedures.GetInteger(name);
    procedures.RemoveData(name);
    return static_cast<int32_t>(value.value_or(0));
}

}  // namespace

void ProcedureUpdateVersion::OnEnter(engine::ProcedureManager& procedures) {
    m_UpdateVersionComplete = false;
    engine::VersionListInfo info;
    // The slot names must match those set in ProcedureCheckVersion::OnUpdate.
    info.Length = TakeSlot(procedures, "VersionListLength");
    info.HashCode = TakeSlot(procedures, "VersionListHashCode");
    info.CompressedLength = TakeSlot(procedures, "VersionListCompressedLength");
    info.CompressedHashCode = TakeSlot(procedures, "VersionListCompressedHashCode");
    GameEntry::ResourceUpdate().UpdateVersionList(
        info, [this](const std::string&, const std::string&) { m_UpdateVersionComplete = true; },
        [](const std::string&, const std::string& errorMessage) { ToastText("更新失败:" + errorMessage); });
}

void ProcedureUpdateVersion::OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime&) {
    // Raised by the success callback alone.
    if (m_UpdateVersionComplete) {
        procedures.ChangeState<ProcedureVerifyResources>();
    }
}

}  // namespace hall

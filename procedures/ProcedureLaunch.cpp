/*
 * Holds start-up until canIn is set on the user info, then initialises the build info and branches
 * by resource mode to preloading, package initialisation or the version check.
 */
#include "procedures/ProcedureLaunch.h"

#include "core/BuiltinDataComponent.h"
#include "core/GameEntry.h"
#include "engine/base/BaseService.h"
#include "engine/resource/ResourceUpdateManager.h"
#include "procedures/ProcedureCheckVersion.h"
#include "procedures/ProcedureInitResources.h"
#include "procedures/ProcedurePreLoad.h"
#include "state/UserInfoCompoent.h"

namespace hall {

void ProcedureLaunch::OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime&) {
    if (!GameEntry::UserInfo().canIn) {
        return;
    }
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData()) {
        builtin->InitBuildInfo();
    }
    // Tested first, so editor mode goes straight to preloading whatever resource mode is set.
    if (GameEntry::Base().EditorResourceMode) {
        procedures.ChangeState<ProcedurePreLoad>();
    } else if (GameEntry::ResourceUpdate().Mode() == engine::ResourceMode::Package) {
        procedures.ChangeState<ProcedureInitResources>();
    } else {
        procedures.ChangeState<ProcedureCheckVersion>();
    }
}

}  // namespace hall

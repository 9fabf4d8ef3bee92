#include "core/procedures/ProcedureLaunch.h"

#include "core/GameEntry.h"
#include "state/UserInfoCompoent.h"

namespace hall {

void ProcedureLaunch::OnUpdate(engine::ProcedureManager&, const engine::FrameTime&) {
    if (!GameEntry::UserInfo().canIn) {
        return;
    }
    // The start-up chain after the token (version check, resources, preload) hands over from here.
}

}  // namespace hall

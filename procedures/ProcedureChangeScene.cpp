/*
 * Loads the LightMain scene and hands over to the procedure named ProcedureMain once that load has
 * succeeded. OnEnter subscribes to the load events before it starts the load, the success handler
 * just raises a flag, and OnUpdate makes the actual switch. OnLeave ends the subscriptions, whose
 * handlers hold a pointer to this object.
 */
#include "procedures/ProcedureChangeScene.h"

#include <any>

#include "bridge/NativateCall.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"
#include "engine/base/UserData.h"
#include "engine/scene/SceneEvents.h"
#include "engine/scene/SceneLoader.h"

namespace hall {
void ProcedureChangeScene::OnEnter(engine::ProcedureManager& procedures) {
    m_IsChangeSceneComplete = false;
    auto& events = GameEntry::Event();
    m_subscriptions.emplace_back(
        events, engine::LoadSceneSuccessEventArgs::EventID(),
        [this](const void*, const engine::GameEventArgs& e) {
            // The load below is tagged with this object, so the success of a load started
            // elsewhere does not end the wait.
            if (engine::IsUserData(static_cast<const engine::LoadSceneSuccessEventArgs&>(e).UserData, this)) {
                m_IsChangeSceneComplete = true;
            }
        });
    m_subscriptions.emplace_back(
        events, engine::LoadSceneUpdateEventArgs::EventID(),
        [this](const void*, const engine::GameEventArgs& e) {
            if (engine::IsUserData(static_cast<const engine::LoadSceneUpdateEventArgs&>(e).UserData, this)) {
                GameEntry::NativateCall().SetProgress("100%", "加载场景");
            }
        });
    // A failed scene leaves start-up here; the loader has logged why.
    m_subscriptions.emplace_back(events, engine::LoadSceneFailureEventArgs::EventID(),
                                 [](const void*, const engine::GameEventArgs&) {});
    // ProcedurePreLoad stores 1 in this slot, which equals MainSceneID, so the flag comes out
    // true. A missing slot counts as 0, and the procedure then stays here even after the scene has
    // loaded.
    m_ChangeToMain = procedures.GetInteger("nextSceneID").value_or(0) == MainSceneID;
    GameEntry::Scene().LoadScene(AssetUtility::GetSceneAsset("LightMain"), 0, engine::UserDataOf(this));
}

void ProcedureChangeScene::OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime&) {
    if (m_IsChangeSceneComplete && m_ChangeToMain) {
        // If no procedure has that name, nothing changes and the lookup runs again on the next
        // update.
        if (auto* next = procedures.Find("ProcedureMain")) {
            procedures.ChangeTo(next);
        }
    }
}

void ProcedureChangeScene::OnLeave(engine::ProcedureManager&, bool) {
    m_subscriptions.clear();
}

}  // namespace hall

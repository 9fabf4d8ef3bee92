/*
 * Runs the hall itself once start-up is over. OnEnter tells the host that the game has been
 * entered and requests the hall data; the rest of the set-up hangs on that answer in OnHallInit.
 * From there the house grid is loaded, the shared tablet or the main screen opens, and the
 * activity list is requested. OnUpdate meanwhile watches the back key.
 */
#include "procedures/ProcedureMain.h"

#include "backend/HallApi.h"
#include "backend/RequestRecord.h"
#include "bridge/NativateCall.h"
#include "bridge/ToastText.h"
#include "core/AssetUtility.h"
#include "core/BuiltinDataComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/events/EventBus.h"
#include "engine/input/Keyboard.h"
#include "engine/resource/AssetDatabase.h"
#include "hall/CameraEvents.h"
#include "hall/HouseGridTra.h"
#include "screens/worship/EnterGroupTablet.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"

namespace hall {

void ProcedureMain::OnEnter(engine::ProcedureManager&) {
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData()) {
        builtin->HideCamera();
    }
    GameEntry::NativateCall().EnterGame();
    auto& user = GameEntry::UserInfo();
    // GroupID and StID must be in the user info by now, because the request is built from them
    // here.
    RequestRecord<HallInitResult>(VisitSender(), api::HallInit(user.GroupID, user.StID), {},
                                  [this](HallInitResult result) { OnHallInit(std::move(result)); });
}

void ProcedureMain::OnHallInit(HallInitResult result) {
    auto& user = GameEntry::UserInfo();
    // Stored before anything else, because the check below reads the hall from the user info.
    user.HallInfo = std::move(result);
    if (user.HallInfo.ancestralHallId.empty()) {
        return;  // the group has no hall: nothing to show
    }
    LoadHouseGrid();
    user.LoadUIIcon(true);
    GameEntry::Event().Fire(this, CameraAcionEventArgs::Create(true));
    if (user.IsShareTable()) {
        // Lowered before the request goes out, so it is down whichever way the request ends.
        user.ShareFlag = false;
        // Whatever keeps the shared tablet from opening, the main hall screen opens instead.
        RequestRecord<GroupTabletResult>(
            VisitSender(), api::GroupTabletGetById(user.ShareGroupTabletID, user.StID),
            AnswerTo{}.OrElse([this] { OpenMainUI(); }),
            [](GroupTabletResult shared) { EnterGroupTablet(std::move(shared)); });
    } else {
        // Without a share there is nothing to wait for, so the main screen opens at once.
        OpenMainUI();
    }
    RequestRecord<std::vector<TypeListResultItem>>(
        VisitSender(), api::ActivityTypeList(), {},
        [this](const std::vector<TypeListResultItem>& activities) { OnActivityList(activities); });
}

// Loads the grid asset and puts the result into the user info. If the asset is no data asset or
// its text does not parse, a default-constructed grid is stored, so the pointer is never null
// after a successful load. A failed load shows the error and leaves the stored grid as it was.
void ProcedureMain::LoadHouseGrid() {
    engine::AssetDatabase::LoadCallbacks callbacks;
    callbacks.success = [](const std::shared_ptr<engine::Asset>& asset) {
        auto grid = std::make_shared<HouseGridTra>();
        if (const auto* data = dynamic_cast<const engine::DataAsset*>(asset.get())) {
            if (auto parsed = HouseGridTra::FromJson(data->Data())) {
                *grid = std::move(*parsed);
            }
        }
        GameEntry::UserInfo().HouseGridTra = grid;
    };
    callbacks.failure = [](const std::string&, const std::string& error) { ToastText(error); };
    GameEntry::Resource().LoadAsset(AssetUtility::GetAssets("HouseGridTra"), std::move(callbacks));
}

// Opens the first activity marked isPopout and stops there. With the flags false, true, true only
// the second activity pops up; with an empty list nothing opens.
void ProcedureMain::OnActivityList(const std::vector<TypeListResultItem>& activities) {
    for (const auto& activity : activities) {
        if (activity.isPopout) {
            UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ActivityUI, activity);
            return;
        }
    }
}

// Reached directly when there is no share, and as the fallback when the shared tablet cannot be
// opened.
void ProcedureMain::OpenMainUI() {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MainUI, static_cast<const ProcedureBase*>(this));
}

void ProcedureMain::OnUpdate(engine::ProcedureManager&, const engine::FrameTime&) {
    // Reacts to the release of the key, so holding it down does not send Back on every frame.
    if (GameEntry::Keyboard().GetKeyUp(engine::Keyboard::Key::Escape)) {
        GameEntry::NativateCall().Back();
    }
}

}  // namespace hall

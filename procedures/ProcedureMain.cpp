#include "procedures/ProcedureMain.h"

#include "backend/ApiSend.h"
#include "backend/DealBaseArgsJson.h"
#include "backend/HallApi.h"
#include "backend/records/GroupTabletRecords.h"
#include "backend/records/HallRecords.h"
#include "backend/records/WalletRecords.h"
#include "bridge/NativateCall.h"
#include "core/AssetUtility.h"
#include "core/BuiltinDataComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/events/EventBus.h"
#include "engine/input/Keyboard.h"
#include "engine/resource/AssetDatabase.h"
#include "hall/CameraEvents.h"
#include "hall/House.h"
#include "hall/HouseGridTra.h"
#include "state/UserInfoCompoent.h"

namespace hall {
namespace {

// Sends a catalogue request with the visit's token; a transport failure is toasted, then onFailure.
void Send(const ApiRequest& request, CallBack<const std::string&> onText, CallBack<> onFailure = {}) {
    SendApiRequest(GameEntry::XWebRequest(), request, GameEntry::UserInfo().Token,
                   [onText, onFailure](bool isSuccess, const std::string& text) {
                       if (!isSuccess) {
                           GameEntry::NativateCall().CallTocast(text);
                           Invoke(onFailure);
                           return;
                       }
                       Invoke(onText, text);
                   });
}

}  // namespace

void ProcedureMain::OnEnter(engine::ProcedureManager&) {
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData()) {
        builtin->HideCamera();
    }
    GameEntry::NativateCall().EnterGame();
    auto& user = GameEntry::UserInfo();
    Send(api::HallInit(user.GroupID, user.StID), [this](const std::string& text) { OnHallInit(text); });
}

void ProcedureMain::OnHallInit(const std::string& text) {
    DealBaseArgsJson<HallInitResult>(
        text, CallBack<HallInitResult>([this](HallInitResult result) {
            auto& user = GameEntry::UserInfo();
            user.HallInfo = std::move(result);
            if (user.HallInfo.ancestralHallId.empty()) {
                return;  // the group has no hall: nothing to show
            }
            LoadHouseGrid();
            user.LoadUIIcon(true);
            GameEntry::Event().Fire(this, CameraAcionEventArgs::Create(true));
            if (user.IsShareTable()) {
                user.ShareFlag = false;
                Send(
                    api::GroupTabletGetById(user.ShareGroupTabletID, user.StID),
                    [this](const std::string& answer) { OnSharedTablet(true, answer); },
                    [this] { OpenMainUI(); });
            } else {
                OpenMainUI();
            }
            Send(api::ActivityTypeList(), [this](const std::string& answer) { OnActivityList(answer); });
        }),
        ToastThenFailure{});
}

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
    callbacks.failure = [](const std::string&, const std::string& error) {
        GameEntry::NativateCall().CallTocast(error);
    };
    GameEntry::Resource().LoadAsset(AssetUtility::GetAssets("HouseGridTra"), std::move(callbacks));
}

void ProcedureMain::OnSharedTablet(bool, const std::string& text) {
    DealBaseArgsJson<GroupTabletResult>(text, CallBack<GroupTabletResult>([](GroupTabletResult result) {
                                            auto& user = GameEntry::UserInfo();
                                            user.groupResult = std::move(result);
                                            user.RemoveAllTabletGrid();
                                            if (user.CHouse != nullptr) {
                                                user.CHouse->OnUserEnter();
                                            }
                                            UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BuyUI);
                                        }),
                                        ToastThenFailure{[this] { OpenMainUI(); }});
}

void ProcedureMain::OnActivityList(const std::string& text) {
    DealBaseArgsJson<std::vector<TypeListResultItem>>(
        text, CallBack<std::vector<TypeListResultItem>>([](std::vector<TypeListResultItem> activities) {
            for (auto& activity : activities) {
                if (activity.isPopout) {
                    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ActivityUI, activity);
                    return;
                }
            }
        }),
        ToastThenFailure{});
}

void ProcedureMain::OpenMainUI() {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MainUI, static_cast<const ProcedureBase*>(this));
}

void ProcedureMain::OnUpdate(engine::ProcedureManager&, const engine::FrameTime&) {
    if (GameEntry::Keyboard().GetKeyUp(engine::Keyboard::Key::Escape)) {
        GameEntry::NativateCall().Back();
    }
}

}  // namespace hall

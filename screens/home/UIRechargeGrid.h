#pragma once

#include <any>
#include <memory>

#include "backend/records/WalletRecords.h"
#include "core/AssetUtility.h"
#include "engine/base/Routine.h"
#include "ui/ItemTemplate.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace hall {

class UIActivity;
class UIRechargeGoodsItem;

// One reward level of the cumulative recharge: its goal and gift pack, the progress towards it,
// and a button to claim the pack or to go and recharge; a claimed level shows its "over" mark.
class UIRechargeGrid : public XUIItemBase {
public:
    static constexpr int kStatusOpen = 0;
    static constexpr int kStatusReached = 1;
    static constexpr int kStatusClaimed = 2;

    // userData: a RechargeGrid.
    void Init(engine::Node& parent, const std::any& userData) override;
    void OnDestroy() override;
    // cID: the level's number, counted from 1.
    void SetActivity(int cID, UIActivity* activity);
    void WorthReceive();
    void OpenUIBag();
    void LoadGifts();
    void DesThis();

    engine::Text* txtId = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Node* content = nullptr;
    engine::Text* txtSchedule = nullptr;
    engine::Button* btn0 = nullptr;
    engine::Button* btn1 = nullptr;
    engine::Node* traover = nullptr;
    UIActivity* uIActivity = nullptr;
    RechargeGrid RechargeGridArgs;
    ItemTemplate<UIRechargeGoodsItem> rechargeGoodsItemPerfab{
        AssetUtility::GetUIGridFormAsset("UIRechargeGoodsItem")};

private:
    void ShowClaimed();

    bool m_wired = false;
    // Owner of the gift builder.
    const char m_builder = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall

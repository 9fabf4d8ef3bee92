#pragma once

#include <memory>
#include <vector>

#include "backend/records/WalletRecords.h"
#include "core/AssetUtility.h"
#include "engine/base/Routine.h"
#include "engine/events/EventBus.h"
#include "ui/ItemTemplate.h"
#include "ui/XUIForm.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace hall {

class ExchangeEventArgs;
class UIGridTopup;

// The wallet and top-up screen: the account and its coin balance, the top-up offers handed to the
// host's payment with a notice of how it went, and the recharge agreement.
class UIBag : public XUIForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDestroy() override;

    void OnBtnBuyDown(int32_t exchangeId);
    void RefreshShow();
    void OnExchange(const ExchangeEventArgs& e);
    void OnBtnRechargeAgreement();
    void OnBtnClose();

    engine::Button* btnClose = nullptr;
    engine::Node* GridPar = nullptr;
    engine::Node* MaskWarn = nullptr;
    engine::Node* warnSuccess = nullptr;
    engine::Node* warnFail = nullptr;
    engine::Text* txtuserInfo = nullptr;
    ItemTemplate<UIGridTopup> UIGridTopupPerfab{AssetUtility::GetUIGridFormAsset("UITop-up")};
    engine::Button* rechargeAgreement = nullptr;
    engine::Text* failText = nullptr;

private:
    void RequestOffers();

    engine::EventSubscription m_exchange;
    // Owner of the offer builder.
    const char m_builder = 0;
    // Answers that arrive after the form went away are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall

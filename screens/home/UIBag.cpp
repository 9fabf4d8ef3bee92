/*
 * Runs the wallet screen. OnInit asks for the offers and builds a UIGridTopup for each; a tap on
 * one comes back through OnBtnBuyDown and goes to the host, and OnExchange shows the outcome. The
 * balance shown is the one stored in the user state, so each refresh of the wallet is followed by
 * RefreshShow. The exchange subscription and the hold on the camera last from OnOpen to OnClose.
 */
#include "screens/home/UIBag.h"

#include "backend/HallApi.h"
#include "backend/RequestRecord.h"
#include "bridge/BridgeEvents.h"
#include "bridge/NativateCall.h"
#include "core/GameEntry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hall/CameraEvents.h"
#include "screens/home/UIGridTopup.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"
#include "ui/NodeHelpers.h"

namespace hall {
void UIBag::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    btnClose = FindChild<engine::Button>("btnClose");
    rechargeAgreement = FindChild<engine::Button>("rechargeAgreement");
    GridPar = XFinder::FindNode(GetNode(), "GridPar");
    txtuserInfo = FindChild<engine::Text>("txtuserInfo");
    MaskWarn = XFinder::FindNode(GetNode(), "MaskWarn");
    if (MaskWarn) {
        warnSuccess = XFinder::FindNode(*MaskWarn, "warnSuccess");
        warnFail = XFinder::FindNode(*MaskWarn, "warnFail");
    }
    failText = FindChild<engine::Text>("txtFailWarn");
    RegisterBtnListener(btnClose, [this] { OnBtnClose(); });
    RegisterBtnListener(rechargeAgreement, [this] { OnBtnRechargeAgreement(); });
    RequestOffers();
}

// Runs once, from OnInit, so the offers are built for the life of the form and not renewed on each
// opening.
void UIBag::RequestOffers() {
    RequestRecord<std::vector<ExchangeItem>>(
        VisitSender(), api::WalletExchangeList(), AnswerTo::While(m_alive),
        [this](std::vector<ExchangeItem> offers) {
            if (GridPar) {
                GameEntry::Routines().Start(
                    &m_builder, UIGridTopupPerfab.Create(
                                    std::move(offers), GridPar->Ref(),
                                    [this](UIGridTopup& grid, engine::Node& par, const ExchangeItem& offer) {
                                        grid.Init(par, offer);
                                        // An offer ignores taps until it has its bag, so this link
                                        // is what makes it buyable.
                                        grid.SetUIBag(this);
                                    }));
            }
        });
}

void UIBag::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    engine::EventBus& bus = GameEntry::Event();
    bus.Fire(this, CameraAcionEventArgs::Create(false));
    // Held only while the bag is open; an exchange event fired after closing shows no notice.
    m_exchange = engine::EventSubscription(bus, ExchangeEventArgs::EventID(),
                                           [this](const void*, const engine::GameEventArgs& e) {
                                               OnExchange(static_cast<const ExchangeEventArgs&>(e));
                                           });
    std::weak_ptr<bool> alive = m_alive;
    // The wallet arrives later, possibly after the form was destroyed, so the callback checks a
    // weak copy of the token before it uses this.
    GameEntry::UserInfo().RefreshUserWallet([this, alive] {
        if (!alive.expired()) {
            RefreshShow();
        }
    });
}

void UIBag::OnBtnBuyDown(int32_t exchangeId) {
    GameEntry::NativateCall().Exchange(exchangeId);
}

// Writes what the user state holds at this moment and fetches nothing; called before a refresh has
// finished, it shows the old balance.
void UIBag::RefreshShow() {
    if (!txtuserInfo) {
        return;
    }
    const WalletResult& wallet = GameEntry::UserInfo().UserWallet;
    txtuserInfo->SetText("用户账号：" + wallet.mobile + "\n钱包余额：" + std::to_string(wallet.balance) +
                         " 思念币");
}

// Both notices sit under MaskWarn, so one is switched on and the other off each time; a failure
// after a success would otherwise show the two together.
void UIBag::OnExchange(const ExchangeEventArgs& e) {
    SetActive(MaskWarn, true);
    if (e.IsSuccess) {
        SetActive(warnSuccess, true);
        SetActive(warnFail, false);
        std::weak_ptr<bool> alive = m_alive;
        // A successful purchase changes the balance, so the wallet is fetched again; a failure
        // leaves the text as it is.
        GameEntry::UserInfo().RefreshUserWallet([this, alive] {
            if (!alive.expired()) {
                RefreshShow();
            }
        });
        return;
    }
    if (failText) {
        failText->SetText(e.Msg);
    }
    SetActive(warnSuccess, false);
    SetActive(warnFail, true);
}

void UIBag::OnBtnRechargeAgreement() {
    GameEntry::NativateCall().OpenWebView(api::ChargeAgreementUrl());
}

void UIBag::OnBtnClose() {
    Close();
}

void UIBag::OnClose(bool isShutdown, const std::any& userData) {
    // Answers the hold taken in OnOpen; the two must stay paired.
    GameEntry::Event().Fire(this, CameraAcionEventArgs::Create(true));
    m_exchange.Reset();
    // A notice belongs to the purchase it told of, not to the next visit of the bag.
    SetActive(MaskWarn, false);
    XUIForm::OnClose(isShutdown, userData);
}

void UIBag::OnDestroy() {
    // Expires the weak copies held by wallet callbacks. The offer builder is stopped as well, as
    // it would go on to hand this form to new offers.
    m_alive.reset();
    if (GameEntry::IsFilled()) {
        GameEntry::Routines().StopAll(&m_builder);
    }
    XUIForm::OnDestroy();
}

}  // namespace hall

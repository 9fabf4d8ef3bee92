/*
 * Runs the purchase panel around one OfferingOrder: Init puts an item into it, the count buttons
 * and day toggles change it, and the widgets are repainted from it after each change. Bind comes
 * first, since it finds the widgets and sets the buyer; a widget that was not found is skipped. A
 * purchase leaves through iBuy with a callback that resets and hides the panel.
 */
#include "screens/worship/UIBuyInfo.h"

#include <string>

#include "core/GameEntry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hall/OfferingKind.h"
#include "screens/worship/OfferingBuyer.h"
#include "screens/worship/OfferingIcons.h"
#include "state/UserInfoCompoent.h"

namespace hall {
namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

// The owner is taken on each call, but the widgets are looked up and the listeners added once; a
// second pass would make one toggle change call OnTogDown twice.
void UIBuyInfo::Bind(OfferingBuyer& owner) {
    iBuy = &owner;
    if (m_bound) {
        return;
    }
    m_bound = true;
    txtTitle = FindChild<engine::Text>("txtTitle");
    txtDes = FindChild<engine::Text>("txtDes");
    txt_amount = FindChild<engine::Text>("txt_amount");
    txt_useramount = FindChild<engine::Text>("txt_useramount");
    txt_Time = FindChild<engine::Text>("txt_Time");
    txtNum = FindChild<engine::Text>("txtNum");
    icon = FindChild<engine::Image>("icon");
    traTime = XFinder::FindNode(GetNode(), "traTime");
    RegisterBtnListener(FindChild<engine::Button>("btnMinus"), [this] { OnBtnMinus(); });
    RegisterBtnListener(FindChild<engine::Button>("btnAdd"), [this] { OnBtnAdd(); });
    RegisterBtnListener(FindChild<engine::Button>("btnBuy"), [this] { OnBtnBuy(); });
    RegisterBtnListener(FindChild<engine::Button>("btnClose"), [this] { OnBtnClose(); });
    for (size_t i = 0; i < kDays.size(); ++i) {
        engine::Toggle* toggle = FindChild<engine::Toggle>("tgDay" + std::to_string(kDays[i]));
        m_dayToggles[i] = toggle;
        if (toggle) {
            const int days = kDays[i];
            toggle->onValueChanged.AddListener([this, days](bool on) {
                if (on) {
                    OnTogDown(days);
                }
            });
        }
    }
}

// The pointer form of any_cast gives null for another type, so the panel then stays as it was. The
// order takes the row before MarkDays and RefreshShow, which read from it.
void UIBuyInfo::Init(engine::Node& parent, const std::any& userData) {
    const auto* row = std::any_cast<DRItem>(&userData);
    if (!row) {
        return;
    }
    XUIItemBase::Init(parent, userData);
    order.Show(*row);
    SetText(txtTitle, row->DesignName);
    SetText(txtDes, "寓意:" + row->Desc);
    if (icon) {
        icon->SetSprite(OfferingIcons::Big(row->AssetName));
        icon->SetNativeSize();
    }
    GetNode().SetActive(true);
    MarkDays();
    RefreshShow();
}

void UIBuyInfo::RefreshShow() {
    if (!order.ItemData()) {
        return;
    }
    SetText(txtNum, std::to_string(order.Num()));
    SetText(txt_amount, order.AmountText());
    SetText(txt_useramount, OfferingOrder::BalanceText(GameEntry::UserInfo().UserWallet.balance));
}

void UIBuyInfo::OnBtnMinus() {
    order.Minus();
    RefreshShow();
}

void UIBuyInfo::OnBtnAdd() {
    order.Add();
    RefreshShow();
}

void UIBuyInfo::OnTogDown(int time) {
    order.SetDays(time);
    MarkDays();
    RefreshShow();
}

void UIBuyInfo::OnBtnBuy() {
    if (!order.ItemData() || !iBuy) {
        return;
    }
    const DRItem item = *order.ItemData();
    // The panel may be gone when a lamp's answer arrives.
    engine::NodeRef panel = GetNode().Ref();
    CallBack<> reset = [this, panel] {
        if (panel) {
            ResetGrid();
        }
    };
    // A lamp that is not of a burning type goes out without its item, only days and count, so the
    // owner must know which lamp is meant.
    if (!IsBurning(item.Type) && order.IsLamp()) {
        iBuy->OnBtnLightupDown(order.CTime(), order.Num(), reset);
    } else {
        iBuy->OnBtnBuy(item, order.Num(), api::BuyType::Buy, order.CTime(), reset);
    }
}

void UIBuyInfo::ResetGrid() {
    order.Reset();
    MarkDays();
    RefreshShow();
    Hide();
}

void UIBuyInfo::OnBtnClose() {
    ResetGrid();
    // Comes last, because the repaint in ResetGrid does nothing once the order has no item.
    order.Forget();
}

void UIBuyInfo::Hide() {
    GetNode().SetActive(false);
}

void UIBuyInfo::MarkDays() {
    // The chosen days read the same on the toggles and in the text above them.
    SetText(txt_Time, order.TimeText());
    for (size_t i = 0; i < kDays.size(); ++i) {
        if (m_dayToggles[i]) {
            // With 30 days chosen this gives off, off, on, off. A notifying setter would run
            // OnTogDown, which calls MarkDays again.
            m_dayToggles[i]->SetIsOnWithoutNotify(kDays[i] == order.CTime());
        }
    }
}

}  // namespace hall

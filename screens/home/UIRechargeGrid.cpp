/*
 * Draws one recharge level and lets the user act on it. Init copies the record, writes goal and
 * progress, switches the controls by status and starts the routine that builds the gift cells.
 * From then on btn0 sends the claim and btn1 leads to the bag through the activity screen. A
 * successful claim changes this cell's own copy and nodes directly, without loading the level
 * again.
 */
#include "screens/home/UIRechargeGrid.h"

#include "backend/HallApi.h"
#include "backend/RequestRecord.h"
#include "core/GameEntry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/home/UIActivity.h"
#include "screens/home/UIRechargeGoodsItem.h"
#include "state/VisitSender.h"
#include "ui/NodeHelpers.h"

namespace hall {
void UIRechargeGrid::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* level = std::any_cast<RechargeGrid>(&userData)) {
        RechargeGridArgs = *level;
    }
    txtId = FindChild<engine::Text>("txtId");
    txtTitle = FindChild<engine::Text>("txtTitle");
    content = XFinder::FindNode(GetNode(), "content");
    txtSchedule = FindChild<engine::Text>("txtSchedule");
    btn0 = FindChild<engine::Button>("btn0");
    btn1 = FindChild<engine::Button>("btn1");
    traover = XFinder::FindNode(GetNode(), "over");
    const RechargeGrid& level = RechargeGridArgs;
    if (txtTitle) {
        txtTitle->SetText("累计充值满" + std::to_string(level.money) + "元，赠送礼包价值" +
                          std::to_string(level.worth) + " 思念币");
    }
    if (txtSchedule) {
        txtSchedule->SetText("进度:\t<color=red>" + std::to_string(level.rechargeMoney) + "/" +
                             std::to_string(level.money) + "</color>");
    }
    // The status comes with the record and is not worked out from the two amounts. Status 0 shows
    // btn1, status 1 shows btn0, and an unknown value leaves the nodes as they were.
    switch (level.status) {
        case kStatusOpen:
        case kStatusReached:
            SetActive(traover, false);
            SetActive(NodeOf(txtSchedule), true);
            SetActive(NodeOf(btn0), level.status == kStatusReached);
            SetActive(NodeOf(btn1), level.status == kStatusOpen);
            break;
        case kStatusClaimed:
            SetActive(traover, true);
            SetActive(NodeOf(txtSchedule), false);
            break;
        default:
            break;
    }
    LoadGifts();
    // The flag keeps a repeated Init from registering the two handlers again.
    if (!m_wired) {
        m_wired = true;
        RegisterBtnListener(btn0, [this] { WorthReceive(); });
        RegisterBtnListener(btn1, [this] { OpenUIBag(); });
    }
}

// Call this after Init, which looks up txtId; before that the number would not be written. Until a
// screen is set, btn1 does nothing.
void UIRechargeGrid::SetActivity(int cID, UIActivity* activity) {
    uIActivity = activity;
    if (txtId) {
        txtId->SetText(std::to_string(cID));
    }
}

void UIRechargeGrid::LoadGifts() {
    if (!content) {
        return;
    }
    // The address of m_builder is the owner key of the routine, so OnDestroy can stop this cell's
    // building by the same key.
    GameEntry::Routines().Start(&m_builder, rechargeGoodsItemPerfab.Create(
                                                RechargeGridArgs.list, content->Ref(),
                                                [](UIRechargeGoodsItem& item, engine::Node& par,
                                                   const RechargeGoodsItem& gift) { item.Init(par, gift); }));
}

void UIRechargeGrid::WorthReceive() {
    // The request is tied to m_alive, which OnDestroy resets, because the answer handler works on
    // this cell through this.
    RequestRecord<std::string>(VisitSender(), api::WorthReceive(RechargeGridArgs.id),
                               AnswerTo::While(m_alive).Quietly(),
                               [this](const std::string&) { ShowClaimed(); });
}

void UIRechargeGrid::ShowClaimed() {
    RechargeGridArgs.status = kStatusClaimed;
    SetActive(traover, true);
    SetActive(NodeOf(txtSchedule), false);
    // The pack is given once: the claim button must not invite a second claim.
    SetActive(NodeOf(btn0), false);
}

void UIRechargeGrid::OpenUIBag() {
    if (uIActivity) {
        uIActivity->OpenUIBag();
    }
}

void UIRechargeGrid::DesThis() {
    GetNode().Destroy();
}

void UIRechargeGrid::OnDestroy() {
    m_alive.reset();
    // Routines() is asked for only while GameEntry is filled, since a cell can also be destroyed
    // when it is not.
    if (GameEntry::IsFilled()) {
        GameEntry::Routines().StopAll(&m_builder);
    }
}

}  // namespace hall

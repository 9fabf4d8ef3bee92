/*
 * Fills the fire offering screen and turns a chosen item into a purchase or a used gift. OnInit
 * finds the widgets and starts building the item cabinets; each OnOpen subscribes to choices and
 * loads the gift list, which fills a separate gift cabinet. Both builders are routines that may
 * wait for templates, so they hold parents as NodeRef and look them up again after a wait. A
 * chosen gift is used directly, while another item opens the purchase panel, which buys through
 * this form and m_purchase.
 */
#include "screens/worship/UIFirePuja.h"

#include "core/AssetUtility.h"
#include "core/AwaitableExtension.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/resource/Asset.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hall/CameraEvents.h"
#include "screens/worship/GiftListLoad.h"
#include "screens/worship/GiftUse.h"
#include "screens/worship/GoodsChoiceEventArgs.h"
#include "screens/worship/GoodsGrid.h"
#include "screens/worship/OfferingPurchase.h"
#include "screens/worship/UIBuyInfo.h"
#include "state/UserInfoCompoent.h"
#include "ui/CustomScrollRect.h"

namespace hall {
namespace {

// The gift list of the fire offerings.
constexpr size_t kFireGifts = 1;

}  // namespace

void UIFirePuja::ReadFields(UIFirePuja& form, engine::FieldReader& f) {
    f.String("tex4", form.m_tex4Key);
}

void UIFirePuja::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    m_user = &GameEntry::UserInfo();
    if (!m_purchase) {
        m_purchase = &OfferingPurchase::Shared();
    }
    pujaPar = XFinder::FindNode(GetNode(), "FireCabinetPar");
    back = FindChild<engine::Button>("back");
    RegisterBtnListener(back, [this] { Back(); });
    const ItemTable* table = Table();
    auto rows = table ? RowsWithIdPrefix(*table, "3") : std::vector<const DRItem*>{};
    m_user->LoadUIIcon(true);
    noMoney.Find(GetNode());
    m_UIBuyInfo = FindChild<UIBuyInfo>("UIBuyInfo");
    if (m_UIBuyInfo) {
        m_UIBuyInfo->Bind(*this);
    }
    // A cabinet made before this picture arrives keeps its template's plate, because MakeCabinet
    // looks at tex4 only once. The weak pointer drops a picture that comes after OnDestroy.
    if (!m_tex4Key.empty()) {
        std::weak_ptr<bool> alive = m_alive;
        GameEntry::Resource().LoadAsset(
            m_tex4Key, {[this, alive](const std::shared_ptr<engine::Asset>& asset) {
                            auto picture = std::dynamic_pointer_cast<engine::TextureAsset>(asset);
                            if (!alive.expired() && picture) {
                                tex4 = picture->GetImage();
                            }
                        },
                        [](const std::string&, const std::string&) {}});
    }
    if (pujaPar) {
        // The address of m_builders is the owner key by which OnDestroy stops the builders.
        GameEntry::Routines().Start(&m_builders, CreateCabinet(std::move(rows), pujaPar->Ref()));
    }
}

const ItemTable* UIFirePuja::Table() const {
    return m_user ? m_user->DRItem() : nullptr;
}

// The caption's parent node carries the plate. Its picture is changed first and its size set
// afterwards, so the plate takes the size of the picture it ends up with.
engine::Node* UIFirePuja::MakeCabinet(const engine::RectTransform& perfab, engine::Node& par,
                                      const std::string& caption) {
    engine::Node* cabinet = engine::Prefab::Clone(perfab.GetNode(), par);
    if (!cabinet) {
        return nullptr;
    }
    cabinet->SetLocalScale(glm::vec3(1));
    if (auto* scroll = cabinet->GetComponentInChildren<CustomScrollRect>(true)) {
        scroll->Init();
    }
    if (auto* text = XFinder::FindComponent_DFS<engine::Text>(*cabinet, "CabinetText")) {
        engine::Node* plateNode = text->GetNode().Parent();
        auto* plate = plateNode ? plateNode->GetComponent<engine::RawImage>() : nullptr;
        if (plate && tex4 && NeedsWidePlate(caption)) {
            plate->SetTexture(tex4);
        }
        if (plate && plate->Texture()) {
            plate->SetNativeSize();
        }
        text->SetText(caption);
    }
    return cabinet;
}

// Null means the template, the parent or the component is missing; the builders take it as the
// sign to stop.
GoodsGrid* UIFirePuja::AddGoodsGrid(engine::Node* par, const GoodsGridData& data, int count) {
    engine::Node* node =
        GoodsGridPerfab && par ? engine::Prefab::Clone(GoodsGridPerfab->GetNode(), *par) : nullptr;
    GoodsGrid* grid = node ? node->GetComponent<GoodsGrid>() : nullptr;
    if (grid) {
        grid->Init(*par, data);
        grid->RefreshShow(count);
    }
    return grid;
}

// The arguments are taken by value because the routine can go on after its caller has returned;
// the rows themselves stay in the table and are only pointed to. Each template is loaded once and
// kept in a member for later groups.
engine::Routine UIFirePuja::CreateCabinet(std::vector<const DRItem*> dRItems, engine::NodeRef par) {
    for (const DesignTypeGroup& group : GroupByDesignType(dRItems)) {
        if (!CabinetPerfab) {
            CabinetPerfab = co_await AwaitableExtension::AwaitLoadCompoent<engine::RectTransform>(
                AssetUtility::GetUIFormAsset("GoodsCabinet"));
        }
        engine::Node* parent = par.Get();
        engine::Node* cabinet =
            CabinetPerfab && parent ? MakeCabinet(*CabinetPerfab, *parent, group.designType) : nullptr;
        if (!cabinet) {
            co_return;
        }
        engine::NodeRef goodsPar = XFinder::FindNode(*cabinet, "GoodsPar")
                                       ? XFinder::FindNode(*cabinet, "GoodsPar")->Ref()
                                       : engine::NodeRef();
        for (const DRItem* row : group.rows) {
            // Only rows with Open equal to 1 are offered; the cabinet is made before this check.
            if (row->Open != 1) {
                continue;
            }
            if (!GoodsGridPerfab) {
                GoodsGridPerfab = co_await AwaitableExtension::AwaitLoadCompoent<GoodsGrid>(
                    AssetUtility::GetUIFormAsset("Grid/GoodsGrid"));
            }
            if (!AddGoodsGrid(goodsPar.Get(), GoodsGridData::FromItem(*row, false), 0)) {
                co_return;
            }
        }
    }
}

void UIFirePuja::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    m_goodsChoice = engine::EventSubscription(GameEntry::Event(), GoodsChoiceEventArgs::EventID(),
                                              [this](const void*, const engine::GameEventArgs& e) {
                                                  // The cast relies on the subscription being for this
                                                  // event id alone.
                                                  OnGoodsChoice(static_cast<const GoodsChoiceEventArgs&>(e));
                                              });
    m_user->cTarget = UserInfoCompoent::kTargetFire;
    LoadGiftList();
}

void UIFirePuja::LoadGiftList() {
    std::weak_ptr<bool> alive = m_alive;
    // The hall:: prefix is needed: inside the class the bare name means this method, which takes
    // no argument.
    hall::LoadGiftList([this, alive] {
        if (!alive.expired()) {
            GameEntry::Routines().Start(&m_builders, LoadGift());
        }
    });
}

engine::Routine UIFirePuja::LoadGift() {
    if (!CabinetZPPerfab) {
        CabinetZPPerfab = co_await AwaitableExtension::AwaitLoadCompoent<engine::RectTransform>(
            AssetUtility::GetUIFormAsset("GoodsZPCabinet"));
    }
    // Copied after the wait, so the routine works on the list as it stands then and later changes
    // do not touch it.
    const auto gifts = m_user->ZPitems[kFireGifts];
    if (gifts.empty() || !pujaPar) {
        co_return;
    }
    // hgPar is kept across closings, so the gift cabinet is made once and, while it exists, later
    // loads refill it.
    if (!hgPar) {
        engine::Node* goodsPar = LoadCabinet(*pujaPar, "赠品");
        hgPar = goodsPar ? goodsPar->Ref() : engine::NodeRef();
    }
    if (engine::Node* par = hgPar.Get()) {
        for (size_t i = 0; i < par->ChildCount(); ++i) {
            par->Child(i)->Destroy();
        }
        GameEntry::Routines().Start(&m_builders, LoadGoodsGrid(gifts, hgPar));
    }
}

engine::Node* UIFirePuja::LoadCabinet(engine::Node& par, const std::string&) {
    engine::Node* cabinet = CabinetZPPerfab ? MakeCabinet(*CabinetZPPerfab, par, "赠品") : nullptr;
    if (!cabinet) {
        return nullptr;
    }
    // The item cabinets are built by a separate routine and may already be there, so the gift
    // cabinet is moved in front of them.
    cabinet->SetAsFirstSibling();
    return XFinder::FindNode(*cabinet, "GoodsPar");
}

engine::Routine UIFirePuja::LoadGoodsGrid(std::vector<GiftListItemsItem> giftListItemsItems,
                                          engine::NodeRef par) {
    const ItemTable* table = Table();
    for (const GiftListItemsItem& gift : giftListItemsItems) {
        const DRItem* row = table ? table->GetDataRow(gift.itemId) : nullptr;
        // A gift whose item id is not in the table is left out and the rest still appear. Unlike
        // in CreateCabinet, Open is not checked here.
        if (!row) {
            continue;
        }
        if (!GoodsGridPerfab) {
            GoodsGridPerfab = co_await AwaitableExtension::AwaitLoadCompoent<GoodsGrid>(
                AssetUtility::GetUIFormAsset("Grid/GoodsGrid"));
        }
        if (!AddGoodsGrid(par.Get(), GoodsGridData::FromItem(*row, true), gift.itemNum)) {
            co_return;
        }
    }
}

void UIFirePuja::OnGoodsChoice(const GoodsChoiceEventArgs& e) {
    engine::EventBus& bus = GameEntry::Event();
    // The camera events go out before the lookup, so an unknown item id sends them too.
    bus.Fire(this, CameraPosEventArgs::Create(CamPos::BuyFire));
    bus.Fire(this, CameraAcionEventArgs::Create(false));
    const ItemTable* table = Table();
    const DRItem* row = table ? table->GetDataRow(e.GoodsID) : nullptr;
    if (!row) {
        return;
    }
    if (e.IsZP) {
        UseGift(*m_user, *row, e.Grid(), *this);
    } else if (m_UIBuyInfo && m_UIBuyInfo->GetNode().Parent()) {
        // Init expects a DRItem inside the any, so the row is passed by value; a pointer would be
        // ignored there.
        m_UIBuyInfo->Init(*m_UIBuyInfo->GetNode().Parent(), *row);
    }
}

void UIFirePuja::OnBtnBuy(const DRItem& itemData, int num, api::BuyType ctype, int cTime,
                          CallBack<> callBack) {
    std::weak_ptr<bool> alive = m_alive;
    m_purchase->OnBtnBuy(itemData, num, ctype, cTime, std::move(callBack), [this, alive] {
        if (!alive.expired()) {
            noMoney.Show();
        }
    });
}

void UIFirePuja::OnBtnLightupDown(int cTime, int num, CallBack<> call) {
    std::weak_ptr<bool> alive = m_alive;
    m_purchase->OnBtnLightupDown(cTime, num, std::move(call), [this, alive] {
        if (!alive.expired()) {
            noMoney.Show();
        }
    });
}

void UIFirePuja::Back() {
    if (m_UIBuyInfo) {
        // Hide leaves the panel's order as it is, unlike its close button.
        m_UIBuyInfo->Hide();
    }
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BuyUI);
    Close();
}

void UIFirePuja::OnClose(bool isShutdown, const std::any& userData) {
    // Choices are heard only while the form is open. The builders are not stopped here, because
    // CreateCabinet is started only in OnInit and would leave cabinets unfinished.
    m_goodsChoice.Reset();
    XUIForm::OnClose(isShutdown, userData);
}

void UIFirePuja::OnDestroy() {
    // Reset first, so a late callback finds the form gone; then the builders stop, as they use
    // this form's members.
    m_alive.reset();
    if (GameEntry::IsFilled()) {
        GameEntry::Routines().StopAll(&m_builders);
    }
    XUIForm::OnDestroy();
}

}  // namespace hall

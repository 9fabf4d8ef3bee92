/*
 * Runs the offering shop: it fills the tabbed cabinets with item grids, reacts to a chosen item
 * and hands purchases to OfferingPurchase. OnInit finds the controls and starts loading the gift
 * list, whose completion starts one routine per cabinet to clone the grids. OnOpen points the
 * visit at the shop, moves the camera and puts owned offerings back in the hall. Lamp grids are
 * also listed in the visit state, where the purchase finds their countdowns. Leaving for the fire
 * offering keeps the hall as it is, while any other close makes it leave worship.
 */
#include "screens/worship/UIBuy.h"

#include <algorithm>

#include "backend/ApiSend.h"
#include "bridge/NativateCall.h"
#include "core/AssetUtility.h"
#include "core/AwaitableExtension.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/resource/Asset.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "hall/CameraEvents.h"
#include "screens/worship/GiftListLoad.h"
#include "screens/worship/GiftUse.h"
#include "screens/worship/GoodsChoiceEventArgs.h"
#include "screens/worship/GoodsGrid.h"
#include "screens/worship/LampGrid.h"
#include "screens/worship/OfferingPurchase.h"
#include "screens/worship/OwnedOfferings.h"
#include "screens/worship/UIBuyInfo.h"
#include "state/UserInfoCompoent.h"
#include "ui/UIBtn.h"
#include "ui/UIPopup.h"

namespace hall {

// An absent field leaves both keys empty and OnInit then loads no picture. The first key is the
// picture for an open buyBg, the second for a hidden one.
void UIBuy::ReadFields(UIBuy& form, engine::FieldReader& f) {
    if (const nlohmann::json* keys = f.Raw("sprsBuy")) {
        if (!keys->is_array() || keys->size() != 2 || !(*keys)[0].is_string() || !(*keys)[1].is_string()) {
            return f.Fail("field 'sprsBuy' must be two picture keys");
        }
        form.m_sprKeys = {(*keys)[0].get<std::string>(), (*keys)[1].get<std::string>()};
    }
}

// Called before OnInit, this keeps the shared purchase and the form's own hall from being set up.
// The form stores plain pointers, so both objects must outlive it.
void UIBuy::UseOfferings(OfferingPurchase& purchase, OfferingHall& hall) {
    m_purchase = &purchase;
    m_hall = &hall;
}

void UIBuy::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    m_user = &GameEntry::UserInfo();
    if (!m_purchase) {
        m_purchase = &OfferingPurchase::Shared();
    }
    if (!m_hall) {
        m_houseHall = std::make_unique<HouseOfferingHall>(*m_user);
        m_hall = m_houseHall.get();
    }
    engine::Node& root = GetNode();
    noMoney.Find(root);
    buyBg = XFinder::FindNode(root, "buyBg");
    tgBuy = FindChild<engine::Button>("tgBuy");
    // The picture that OnBtntgBuy swaps sits on the button's first child, not on the button
    // itself.
    if (tgBuy && tgBuy->GetNode().Child(0)) {
        imgBuy = tgBuy->GetNode().Child(0)->GetComponent<engine::Image>();
    }
    btn_Share = FindChild<engine::Button>("btn_Share");
    btn_back = FindChild<engine::Button>("btn_back");
    btnXx = FindChild<engine::Button>("btnXx");
    btnFire = FindChild<engine::Button>("btnFire");
    MaskGuideF = FindChild<engine::Button>("MaskGuideF");
    m_UIBuyInfo = FindChild<UIBuyInfo>("UIBuyInfo");
    // Gives the panel its way back to this form before it can be shown.
    if (m_UIBuyInfo) {
        m_UIBuyInfo->Bind(*this);
    }
    RegisterBtnListener(btn_Share, [this] { OnBtnShare(); });
    RegisterBtnListener(btn_back, [this] { OnBtnBack(); });
    RegisterBtnListener(btnXx, [this] { OnBtnXx(); });
    RegisterBtnListener(btnFire, [this] { OnBtnFireDown(); });
    RegisterBtnListener(tgBuy, [this] { OnBtntgBuy(); });
    // The listener is needed only while the guide is still pending. The flag is tested again on
    // the tap, so the guide is finished once.
    if (m_user->GetLocalGuideValue(LocalKey::FiveOpen)) {
        RegisterBtnListener(MaskGuideF, [this] {
            if (m_user->GetLocalGuideValue(LocalKey::FiveOpen)) {
                MaskGuideF->GetNode().SetActive(false);
                m_user->SetLocalGuideValue(LocalKey::FiveOpen, false);
            }
        });
    }
    m_user->RefreshUserWallet({});
    // A tab missing from the layout stays null, and the later uses of btnsTag test for that.
    for (int i = 0; i < 4; ++i) {
        btnsTag[i] = FindChild<UIBtn>("btnsTag" + std::to_string(i));
        if (btnsTag[i]) {
            RegisterBtnListener(btnsTag[i]->GetNode().GetComponent<engine::Button>(),
                                [this, i] { OnBtnTagDown(i); });
        }
    }
    std::weak_ptr<bool> alive = m_alive;
    for (size_t i = 0; i < m_sprKeys.size(); ++i) {
        if (m_sprKeys[i].empty()) {
            continue;
        }
        GameEntry::Resource().LoadAsset(
            m_sprKeys[i],
            {[this, alive, i](const std::shared_ptr<engine::Asset>& asset) {
                 auto picture = std::dynamic_pointer_cast<engine::TextureAsset>(asset);
                 // The alive test must come first, since everything after it touches members of
                 // the form.
                 if (alive.expired() || !picture || !picture->GetImage()) {
                     return;
                 }
                 const auto& tex = picture->GetImage();
                 sprsBuy[i] = std::make_shared<engine::Sprite>(engine::Sprite{
                     m_sprKeys[i], tex,
                     glm::vec4(0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height()))});
                 // Either picture may arrive first. This shows the one that fits the present state
                 // of buyBg, and ShowBuyImage does nothing if that one has not arrived yet.
                 ShowBuyImage(buyBg && !buyBg->ActiveSelf() ? 1 : 0);
             },
             [](const std::string&, const std::string&) {}});
    }
    LoadGiftList();
}

void UIBuy::LoadGiftList() {
    std::weak_ptr<bool> alive = m_alive;
    // The qualifier is needed: an unqualified name would find this member function instead of the
    // free one. Cabinets are built only after the list is in, because the goods plans need the
    // gift counts.
    hall::LoadGiftList([this, alive] {
        if (alive.expired()) {
            return;
        }
        for (const ShopCabinet& cabinet : ShopCabinets()) {
            GetItemInfo(cabinet.idPrefix);
        }
    });
}

const ItemTable* UIBuy::Table() const {
    return m_user ? m_user->DRItem() : nullptr;
}

// The index is not checked and must lie within btnsTag. A missing tab, page or GoodsPar node gives
// null.
engine::Node* UIBuy::GoodsPar(int tabIndex) const {
    UIBtn* tab = btnsTag[tabIndex];
    engine::Node* page = tab ? tab->target.Get() : nullptr;
    return page ? XFinder::FindNode(*page, "GoodsPar") : nullptr;
}

// The argument is the leading part of the item ids, not a tab number: the cabinet with prefix 1
// takes rows whose ids start with 1. The cabinet entry then tells which tab they go to.
void UIBuy::GetItemInfo(int cindex) {
    const ItemTable* table = Table();
    const auto& cabinets = ShopCabinets();
    const auto cabinet = std::find_if(cabinets.begin(), cabinets.end(),
                                      [cindex](const ShopCabinet& c) { return c.idPrefix == cindex; });
    if (!table || cabinet == cabinets.end()) {
        return;
    }
    auto rows = RowsWithIdPrefix(*table, std::to_string(cindex));
    engine::Node* par = GoodsPar(cabinet->tabIndex);
    if (par) {
        auto& routines = GameEntry::Routines();
        // A cabinet with a gift bucket holds goods and gifts; one without holds lamps. The gift
        // list is passed by value, so the routine keeps its own copy while it waits. &m_builders
        // is the owner under which OnDestroy stops these routines.
        if (cabinet->giftBucket) {
            routines.Start(&m_builders,
                           CreateCabinet(std::move(rows), m_user->ZPitems[*cabinet->giftBucket], par->Ref()));
        } else {
            routines.Start(&m_builders, CreateLampGrid(std::move(rows), par->Ref()));
        }
    }
    // Runs for each cabinet, so tab 1 is the one showing once all are started, whichever was built
    // last.
    OnBtnTagDown(1);
}

// The parameters are held by value because the routine outlives the call that starts it. The page
// is held as a NodeRef and resolved again after each possible wait, as it may have been destroyed
// meanwhile.
engine::Routine UIBuy::CreateLampGrid(std::vector<const DRItem*> dRItems, engine::NodeRef par) {
    const auto plan = PlanLampCabinet(dRItems, m_user->GetGoods());
    if (!plan) {
        co_return;
    }
    for (const LampCabinetPlan::Lamp& lamp : plan->lamps) {
        // The prefab is loaded for the first lamp only and kept in the form, so the other grids
        // are cloned without waiting.
        if (!lampGridPerfab) {
            lampGridPerfab = co_await AwaitableExtension::AwaitLoadCompoent<LampGrid>(
                AssetUtility::GetUIFormAsset("Grid/LampGrid"));
        }
        engine::Node* parent = par.Get();
        engine::Node* node =
            lampGridPerfab && parent ? engine::Prefab::Clone(lampGridPerfab->GetNode(), *parent) : nullptr;
        LampGrid* grid = node ? node->GetComponent<LampGrid>() : nullptr;
        // A failed load, a vanished page or a prefab without the component ends the routine. Grids
        // built so far stay, but the page is not resized.
        if (!grid) {
            co_return;
        }
        grid->Init(*parent, lamp.data);
        // Set only where the plan found a remaining time for this lamp; otherwise its countdown is
        // not started here.
        if (lamp.remaining) {
            grid->ShowETime(*lamp.remaining);
        }
        // The shared list serves the purchase and the refreshes; m_ownGrids records which entries
        // OnDestroy has to take out again.
        lampGrids().push_back(grid);
        m_ownGrids.push_back(grid);
    }
    // The size belongs to the node above the one holding the grids, and is applied after the last
    // grid.
    if (engine::Node* parent = par.Get(); parent && parent->Parent() && parent->Parent()->Rect()) {
        parent->Parent()->Rect()->SetSizeDelta(plan->size);
    }
}

// Gift grids are cloned before the paid goods, from a prefab of their own, so they come first on
// the page. The waiting and giving up follow CreateLampGrid.
engine::Routine UIBuy::CreateCabinet(std::vector<const DRItem*> dRItems,
                                     std::vector<GiftListItemsItem> giftList, engine::NodeRef par) {
    const ItemTable* table = Table();
    const auto plan = table ? PlanGoodsCabinet(dRItems, giftList, *table) : std::nullopt;
    if (!plan) {
        co_return;
    }
    for (const GoodsCabinetPlan::Gift& gift : plan->gifts) {
        if (!GoodsGridZpPerfab) {
            GoodsGridZpPerfab = co_await AwaitableExtension::AwaitLoadCompoent<GoodsGrid>(
                AssetUtility::GetUIFormAsset("Grid/GoodsGridZp"));
        }
        engine::Node* parent = par.Get();
        engine::Node* node = GoodsGridZpPerfab && parent
                                 ? engine::Prefab::Clone(GoodsGridZpPerfab->GetNode(), *parent)
                                 : nullptr;
        GoodsGrid* grid = node ? node->GetComponent<GoodsGrid>() : nullptr;
        if (!grid) {
            co_return;
        }
        grid->Init(*parent, gift.data);
        // Only gift grids show a count, which RefreshGiftCounts later keeps up to date.
        grid->RefreshShow(gift.count);
    }
    for (const GoodsGridData& data : plan->goods) {
        if (!GoodsGridPerfab) {
            GoodsGridPerfab = co_await AwaitableExtension::AwaitLoadCompoent<GoodsGrid>(
                AssetUtility::GetUIFormAsset("Grid/GoodsGrid"));
        }
        engine::Node* parent = par.Get();
        engine::Node* node =
            GoodsGridPerfab && parent ? engine::Prefab::Clone(GoodsGridPerfab->GetNode(), *parent) : nullptr;
        GoodsGrid* grid = node ? node->GetComponent<GoodsGrid>() : nullptr;
        if (!grid) {
            co_return;
        }
        grid->Init(*parent, data);
    }
    if (engine::Node* parent = par.Get(); parent && parent->Parent() && parent->Parent()->Rect()) {
        parent->Parent()->Rect()->SetSizeDelta(plan->size);
    }
}

void UIBuy::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    // While the guide is pending, each opening shows the mask again with its first child visible
    // and its second hidden.
    if (MaskGuideF && m_user->GetLocalGuideValue(LocalKey::FiveOpen)) {
        engine::Node& mask = MaskGuideF->GetNode();
        mask.SetActive(true);
        if (mask.Child(0)) {
            mask.Child(0)->SetActive(true);
        }
        if (mask.Child(1)) {
            mask.Child(1)->SetActive(false);
        }
    }
    // Held only while the form is open; OnClose drops it, so a closed shop does not react to
    // choices.
    m_goodsChoice = engine::EventSubscription(GameEntry::Event(), GoodsChoiceEventArgs::EventID(),
                                              [this](const void*, const engine::GameEventArgs& e) {
                                                  OnGoodsChoice(static_cast<const GoodsChoiceEventArgs&>(e));
                                              });
    // Set on every opening, since BuyRequest reads it to tell which screen a gift is used from.
    m_user->cTarget = UserInfoCompoent::kTargetShop;
    engine::EventBus& bus = GameEntry::Event();
    bus.Fire(this, CameraTweenEventArgs::Create(glm::vec3(0), 2, 0));
    bus.Fire(this, CameraPosEventArgs::Create(CamPos::BuyGoods));
    bus.Fire(this, CameraBuyEventArgs::Create(true));
    bus.Fire(this, CameraAcionEventArgs::Create(true));
    const ItemTable* table = Table();
    // IsGetGoods becomes true only after the last step, so a cancelled load starts over at the
    // next opening. The token source is also the routine's owner, which lets OnDestroy stop it.
    if (!m_user->IsGetGoods && table) {
        taskLoadGoods = std::make_unique<engine::CancellationTokenSource>();
        GameEntry::Routines().Start(taskLoadGoods.get(),
                                    LoadGoods(*m_user, *m_hall, *table, taskLoadGoods->Token()));
    }
    // Coming back from the fire offering, the lamps have kept counting but gifts may have been
    // used there. On any other opening the lamp times are taken from the owned list again.
    if (m_backFromFire) {
        m_backFromFire = false;
        RefreshGiftCounts();
    } else {
        RefreshLamps();
    }
}

void UIBuy::RefreshGiftCounts() {
    for (const ShopCabinet& cabinet : ShopCabinets()) {
        // Cabinets without a gift bucket hold lamps and have no counts to refresh.
        engine::Node* par = cabinet.giftBucket ? GoodsPar(cabinet.tabIndex) : nullptr;
        if (!par) {
            continue;
        }
        const auto& gifts = m_user->ZPitems[*cabinet.giftBucket];
        for (size_t i = 0; i < par->ChildCount(); ++i) {
            auto* grid = par->Child(i)->GetComponent<GoodsGrid>();
            // The page mixes gift and paid grids, and only the gifts carry a count. A child
            // already destroyed may still be listed and is passed over.
            if (!grid || !grid->IsZP() || par->Child(i)->IsDestroyed()) {
                continue;
            }
            // The last entry of an item counts, as when a unit is taken.
            int left = 0;
            // Entries with counts 3 and then 2 for the same item give 2. An item with no entry
            // stays at 0 and loses its grid below.
            for (const GiftListItemsItem& gift : gifts) {
                if (gift.itemId == grid->GetID()) {
                    left = gift.itemNum;
                }
            }
            if (left > 0) {
                grid->RefreshShow(left);
            } else {
                grid->DesThis();
            }
        }
    }
}

void UIBuy::RefreshLamps() {
    for (const GoodsItem* lamp : OwnedLamps(m_user->GetGoods())) {
        for (LampGrid* grid : lampGrids()) {
            if (grid->GetID() == lamp->id) {
                grid->ShowTime(lamp->timeRemaining);
                // Only the first grid with the lamp's id is updated; an owned lamp without a grid
                // changes nothing.
                break;
            }
        }
    }
}

void UIBuy::OnGoodsChoice(const GoodsChoiceEventArgs& e) {
    const ItemTable* table = Table();
    const DRItem* row = table ? table->GetDataRow(e.GoodsID) : nullptr;
    if (!row) {
        return;
    }
    // Lamps are recognised by an id starting with 1, so 12 is a lamp and 21 is not.
    const bool lamp = IdStartsWith(e.GoodsID, "1");
    if (lamp) {
        // Remembered before the panel opens, because OnBtnLightupDown is given no id and the
        // purchase lights cLampID.
        m_purchase->cLampID = e.GoodsID;
    }
    // A gift is used at once without the panel. A lamp opens the panel even when the event marks
    // it as a gift.
    if (!lamp && e.IsZP) {
        UseGift(*m_user, *row, e.Grid(), *this);
    } else if (m_UIBuyInfo && m_UIBuyInfo->GetNode().Parent()) {
        m_UIBuyInfo->Init(*m_UIBuyInfo->GetNode().Parent(), *row);
    }
}

void UIBuy::OnBtnBuy(const DRItem& itemData, int num, api::BuyType ctype, int cTime, CallBack<> callBack) {
    std::weak_ptr<bool> alive = m_alive;
    // The purchase may outlive this form, so the short-balance callback tests alive before
    // touching noMoney.
    m_purchase->OnBtnBuy(itemData, num, ctype, cTime, std::move(callBack), [this, alive] {
        if (!alive.expired()) {
            noMoney.Show();
        }
    });
}

void UIBuy::OnBtnLightupDown(int cTime, int num, CallBack<> call) {
    std::weak_ptr<bool> alive = m_alive;
    m_purchase->OnBtnLightupDown(cTime, num, std::move(call), [this, alive] {
        if (!alive.expired()) {
            noMoney.Show();
        }
    });
}

int UIBuy::cLampID() const {
    // Before OnInit has set a purchase, this returns the same 1 that a new purchase starts with.
    return m_purchase ? m_purchase->cLampID : 1;
}

std::vector<LampGrid*>& UIBuy::lampGrids() {
    return m_user->LampGrids;
}

void UIBuy::OnBtnTagDown(int btnIndex) {
    // Everything is hidden first, so an index out of range leaves no tab showing.
    for (UIBtn* tab : btnsTag) {
        if (tab) {
            tab->SetGridShow(false);
        }
    }
    if (btnIndex >= 0 && btnIndex < static_cast<int>(btnsTag.size()) && btnsTag[btnIndex]) {
        btnsTag[btnIndex]->SetGridShow(true);
    }
}

// The index must be 0 or 1. A picture that is not loaded leaves the present one in place.
void UIBuy::ShowBuyImage(size_t index) {
    if (imgBuy && sprsBuy[index]) {
        imgBuy->SetSprite(sprsBuy[index]);
    }
}

void UIBuy::OnBtntgBuy() {
    if (!buyBg) {
        return;
    }
    buyBg->SetActive(!buyBg->ActiveSelf());
    // Read after the toggle, so the picture matches the new state.
    ShowBuyImage(buyBg->ActiveSelf() ? 0 : 1);
}

void UIBuy::OnBtnShare() {
    const auto& tablets = m_user->GetTabletDetatilsItemList();
    // At most two names are used: tablets A, B and C give "A、B", and no tablets give an empty
    // text.
    content = tablets.empty() ? std::string() : tablets[0].name;
    if (tablets.size() >= 2) {
        content += "、" + tablets[1].name;
    }
    const auto& info = m_user->HallInfo.userInfo;
    GameEntry::NativateCall().Share(m_user->GroupID, m_user->ShareSTID(),
                                    info.userName + "邀您祭拜" + content, info.surname,
                                    m_user->GetTabletID());
}

void UIBuy::OnBtnFireDown() {
    engine::EventBus& bus = GameEntry::Event();
    bus.Fire(this, CameraTweenEventArgs::Create(glm::vec3(0), 3, 0));
    bus.Fire(this, CameraPosEventArgs::Create(CamPos::BuyFire));
    // The fire offering is part of the same worship: the hall keeps its tablets and offerings and
    // the lamp grids keep counting while it is open.
    m_toFire = true;
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::FirePujaUI);
    // OnClose reads m_toFire to decide whether the hall is kept, so the flag has to be set before
    // this.
    Close();
}

void UIBuy::OnBtnXx() {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::XxUI);
}

void UIBuy::OnBtnBack() {
    std::weak_ptr<bool> alive = m_alive;
    // Leaving waits for the answer but ignores its result, so a failed message does not keep the
    // user in the shop.
    SendApiRequest(GameEntry::XWebRequest(), api::PushWorshipMessage(m_user->GetTabletID()), m_user->Token,
                   [this, alive](bool, const std::string&) {
                       if (alive.expired()) {
                           return;
                       }
                       // A visitor who entered another user's hall through a share is asked first,
                       // and confirming goes back to the host application. The shop stays open
                       // behind the question, with nothing cleared.
                       if (m_user->shareEnter && m_user->IsOtherUser()) {
                           UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::Popup,
                                                   PopupArgs{"提 示", "亲，确定要退出祠堂空间吗？",
                                                             [] { GameEntry::NativateCall().Back(); }});
                           return;
                       }
                       // The countdowns are emptied here and filled again by RefreshLamps at the
                       // next opening.
                       for (LampGrid* grid : lampGrids()) {
                           grid->Clear();
                       }
                       OnBtnTagDown(1);
                       GameEntry::Event().Fire(this, CameraTweenEventArgs::Create(glm::vec3(0), 3, 0));
                       if (m_UIBuyInfo) {
                           m_UIBuyInfo->Hide();
                       }
                       // Offerings already placed are not removed by this; it only stops the
                       // remaining steps.
                       if (taskLoadGoods) {
                           taskLoadGoods->Cancel();
                       }
                       UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MainUI);
                       Close();
                   });
}

void UIBuy::OnClose(bool isShutdown, const std::any& userData) {
    m_goodsChoice.Reset();
    // The form is left with buyBg open and the matching picture, so the next opening starts from
    // that state.
    if (buyBg) {
        buyBg->SetActive(true);
    }
    ShowBuyImage(0);
    GameEntry::Event().Fire(this, CameraBuyEventArgs::Create(false));
    // The flag is turned into m_backFromFire, which the next OnOpen uses up. Without it, the hall
    // is told that worship has ended.
    if (m_toFire) {
        m_toFire = false;
        m_backFromFire = true;
    } else if (m_hall) {
        m_hall->LeaveWorship();
    }
    XUIForm::OnClose(isShutdown, userData);
}

void UIBuy::OnDestroy() {
    // Comes first so that answers and pictures arriving from now on find the form gone.
    m_alive.reset();
    if (!GameEntry::IsFilled()) {
        return;
    }
    // The builders work on members of this form and must not resume after it is destroyed.
    GameEntry::Routines().StopAll(&m_builders);
    if (taskLoadGoods) {
        GameEntry::Routines().StopAll(taskLoadGoods.get());
    }
    if (m_user) {
        // The grids go with the form; the purchase must not reach them afterwards.
        std::erase_if(m_user->LampGrids, [this](LampGrid* grid) {
            // Only grids this form built are removed; entries from elsewhere stay in the shared
            // list.
            return std::find(m_ownGrids.begin(), m_ownGrids.end(), grid) != m_ownGrids.end();
        });
    }
    XUIForm::OnDestroy();
}

}  // namespace hall

#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Cancellation.h"
#include "engine/base/Routine.h"
#include "engine/events/EventBus.h"
#include "engine/render/Sprite.h"
#include "screens/worship/HouseOfferingHall.h"
#include "screens/worship/NoMoneyPanel.h"
#include "screens/worship/OfferingBuyer.h"
#include "screens/worship/OfferingCatalog.h"
#include "ui/XUIForm.h"

namespace engine {
class FieldReader;
class Image;
}  // namespace engine

namespace hall {

class GoodsChoiceEventArgs;
class GoodsGrid;
class LampGrid;
class OfferingPurchase;
class UIBtn;
class UIBuyInfo;
class UserInfoCompoent;

// The offering shop: lamps and three cabinets of offerings over the hall, the gifts granted, the
// purchase panel, sharing, the tab frame, the fire offering and leaving.
class UIBuy : public XUIForm, public OfferingBuyer {
public:
    // Layout fields: "sprsBuy", the picture keys of the panel toggle (shown, collapsed).
    static void ReadFields(UIBuy& form, engine::FieldReader& f);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDestroy() override;

    // Buys through the given purchase and places the owned offerings in the given hall instead of
    // the visit's own (tests).
    void UseOfferings(OfferingPurchase& purchase, OfferingHall& hall);

    void LoadGiftList();
    void GetItemInfo(int cindex);
    engine::Routine CreateLampGrid(std::vector<const DRItem*> dRItems, engine::NodeRef par);
    engine::Routine CreateCabinet(std::vector<const DRItem*> dRItems, std::vector<GiftListItemsItem> giftList,
                                  engine::NodeRef par);
    void RefreshLamps();
    // The gift grids show the units still held (some may have been used on the fire offering).
    void RefreshGiftCounts();
    void OnGoodsChoice(const GoodsChoiceEventArgs& e);

    void OnBtnBuy(const DRItem& itemData, int num, api::BuyType ctype, int cTime,
                  CallBack<> callBack) override;
    void OnBtnLightupDown(int cTime, int num, CallBack<> call) override;
    void OnBtnTagDown(int btnIndex);
    void OnBtnShare();
    void OnBtnFireDown();
    void OnBtnXx();
    void OnBtntgBuy();
    void OnBtnNoMoney() { noMoney.OnBtnNoMoney(); }
    void OnBtnBack();

    // The lamp most recently chosen.
    int cLampID() const;
    std::vector<LampGrid*>& lampGrids();

    UIBuyInfo* m_UIBuyInfo = nullptr;
    std::shared_ptr<LampGrid> lampGridPerfab;
    std::shared_ptr<GoodsGrid> GoodsGridPerfab;
    std::shared_ptr<GoodsGrid> GoodsGridZpPerfab;
    NoMoneyPanel noMoney;
    engine::Button* tgBuy = nullptr;
    engine::Image* imgBuy = nullptr;
    engine::Node* buyBg = nullptr;
    std::array<std::shared_ptr<const engine::Sprite>, 2> sprsBuy;
    engine::Button* btnXx = nullptr;
    engine::Button* btn_Share = nullptr;
    engine::Button* btn_back = nullptr;
    engine::Button* btnFire = nullptr;
    engine::Button* MaskGuideF = nullptr;
    std::array<UIBtn*, 4> btnsTag{};
    std::string content;
    std::unique_ptr<engine::CancellationTokenSource> taskLoadGoods;

private:
    engine::Node* GoodsPar(int tabIndex) const;
    void ShowBuyImage(size_t index);
    const ItemTable* Table() const;

    UserInfoCompoent* m_user = nullptr;
    std::unique_ptr<HouseOfferingHall> m_houseHall;
    OfferingPurchase* m_purchase = nullptr;
    OfferingHall* m_hall = nullptr;
    std::array<std::string, 2> m_sprKeys;
    std::vector<LampGrid*> m_ownGrids;
    // Closing for the fire offering, and opening again from it: the worship goes on.
    bool m_toFire = false;
    bool m_backFromFire = false;
    engine::EventSubscription m_goodsChoice;
    // Owner of the cabinet builders (the form's own routines stop on every opening).
    const char m_builders = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall

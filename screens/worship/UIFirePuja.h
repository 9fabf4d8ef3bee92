#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Routine.h"
#include "engine/events/EventBus.h"
#include "screens/worship/NoMoneyPanel.h"
#include "screens/worship/OfferingBuyer.h"
#include "screens/worship/OfferingCatalog.h"
#include "ui/XUIForm.h"

namespace engine {
class FieldReader;
class RectTransform;
class Texture;
}  // namespace engine

namespace hall {

class GoodsChoiceEventArgs;
class GoodsGrid;
class OfferingPurchase;
class UIBuyInfo;
class UserInfoCompoent;

// The fire offering: the fire items in one cabinet per design type, the fire gifts granted in a
// cabinet of their own before them, and the purchase panel. A purchase lights a fire at a free
// fire place of the hall.
class UIFirePuja : public XUIForm, public OfferingBuyer {
public:
    // Layout fields: "tex4", the picture key of the wide caption plate.
    static void ReadFields(UIFirePuja& form, engine::FieldReader& f);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDestroy() override;

    // Buys through the given purchase instead of the visit's own (tests).
    void UsePurchase(OfferingPurchase& purchase) { m_purchase = &purchase; }

    engine::Routine CreateCabinet(std::vector<const DRItem*> dRItems, engine::NodeRef par);
    void LoadGiftList();
    engine::Routine LoadGift();
    engine::Node* LoadCabinet(engine::Node& par, const std::string& name);
    engine::Routine LoadGoodsGrid(std::vector<GiftListItemsItem> giftListItemsItems, engine::NodeRef par);
    void OnGoodsChoice(const GoodsChoiceEventArgs& e);
    void OnBtnBuy(const DRItem& itemData, int num, api::BuyType ctype, int cTime,
                  CallBack<> callBack) override;
    void OnBtnLightupDown(int cTime, int num, CallBack<> call) override;
    void OnBtnNoMoney() { noMoney.OnBtnNoMoney(); }
    void Back();

    std::shared_ptr<engine::RectTransform> CabinetPerfab;
    std::shared_ptr<engine::RectTransform> CabinetZPPerfab;
    std::shared_ptr<GoodsGrid> GoodsGridPerfab;
    UIBuyInfo* m_UIBuyInfo = nullptr;
    NoMoneyPanel noMoney;
    engine::Button* back = nullptr;
    engine::Node* pujaPar = nullptr;
    engine::NodeRef hgPar;
    std::shared_ptr<const engine::Texture> tex4;

private:
    // A cabinet template's copy under par, its scroll view ready and its caption set.
    engine::Node* MakeCabinet(const engine::RectTransform& perfab, engine::Node& par,
                              const std::string& caption);
    // A goods grid under par showing data (and, for count > 0, the count held).
    GoodsGrid* AddGoodsGrid(engine::Node* par, const GoodsGridData& data, int count);
    const ItemTable* Table() const;

    UserInfoCompoent* m_user = nullptr;
    OfferingPurchase* m_purchase = nullptr;
    std::string m_tex4Key;
    engine::EventSubscription m_goodsChoice;
    const char m_builders = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall

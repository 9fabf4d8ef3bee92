#pragma once

#include <any>

#include "backend/records/WalletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class FieldReader;
class Text;
}  // namespace engine

namespace hall {

class UIBag;

// One top-up offer of the bag: what it costs, what it gives, its discount badge. A tap asks the bag
// to buy it.
class UIGridTopup : public XUIItemBase {
public:
    // Layout fields, paths from the offer's root: "txtPrice", "txtType", "txtExchange" (texts) and
    // "TtaDiscount" (the badge).
    static void ReadFields(UIGridTopup& grid, engine::FieldReader& f);

    // userData: an ExchangeItem.
    void Init(engine::Node& parent, const std::any& userData) override;
    void RefreshShow();
    void OnBtnBuyDown();
    void SetUIBag(UIBag* uIBag) { iBag = uIBag; }

    ExchangeItem arg;
    engine::Text* txtPrice = nullptr;
    engine::Text* txtType = nullptr;
    engine::Text* txtExchange = nullptr;
    engine::Node* TtaDiscount = nullptr;
    UIBag* iBag = nullptr;

private:
    bool m_wired = false;
};

}  // namespace hall

/*
 * Shows one top-up offer and passes a tap on it to the bag. Init copies the offer, wires the
 * button and fills the texts; SetUIBag must follow before a tap has any effect.
 */
#include "screens/home/UIGridTopup.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/home/UIBag.h"

namespace hall {

void UIGridTopup::ReadFields(UIGridTopup& grid, engine::FieldReader& f) {
    auto text = [&f](const char* key, engine::Text*& field) {
        f.NodePath(key, [&field](engine::Node* n) { field = n->GetComponent<engine::Text>(); });
    };
    text("txtPrice", grid.txtPrice);
    text("txtType", grid.txtType);
    text("txtExchange", grid.txtExchange);
    f.NodePath("TtaDiscount", [&grid](engine::Node* n) { grid.TtaDiscount = n; });
}

void UIGridTopup::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    // User data of another type leaves the offer held so far in place.
    if (const auto* item = std::any_cast<ExchangeItem>(&userData)) {
        arg = *item;
    }
    // Init can run again with another offer. The listener is added only the first time, since a
    // second one would ask for two purchases per tap.
    if (!m_wired) {
        m_wired = true;
        RegisterBtnListener(GetNode().GetComponent<engine::Button>(), [this] { OnBtnBuyDown(); });
    }
    RefreshShow();
}

void UIGridTopup::RefreshShow() {
    if (txtPrice) {
        txtPrice->SetText(std::to_string(arg.price) + "元");
    }
    if (txtExchange) {
        txtExchange->SetText(std::to_string(arg.exchange) + "思念币");
    }
    if (TtaDiscount) {
        // Type "1" means no discount, so the badge is hidden; type "8" shows it with "8折".
        TtaDiscount->SetActive(arg.type != "1");
    }
    if (txtType) {
        txtType->SetText(arg.type + "折");
    }
}

void UIGridTopup::OnBtnBuyDown() {
    if (iBag) {
        iBag->OnBtnBuyDown(arg.exchangeId);
    }
}

}  // namespace hall

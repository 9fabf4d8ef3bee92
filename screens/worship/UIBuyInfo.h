#pragma once

#include <any>
#include <array>

#include "screens/worship/OfferingOrder.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace hall {

class OfferingBuyer;

// The purchase panel of the offering screens: the item on show, a count and a number of days, the
// price in remembrance coins and the wallet's balance. Buying goes through iBuy, the screen that
// owns the panel.
class UIBuyInfo : public XUIItemBase {
public:
    // The day toggles "tgDay1" ... "tgDay365" and the days each stands for.
    static constexpr std::array<int, 4> kDays{1, 7, 30, 365};

    // Finds the widgets and wires the controls; the owner sends the purchases.
    void Bind(OfferingBuyer& owner);
    // userData: a DRItem; anything else is ignored.
    void Init(engine::Node& parent, const std::any& userData) override;
    void RefreshShow();
    void OnBtnMinus();
    void OnBtnAdd();
    void OnTogDown(int time);
    void OnBtnBuy();
    void ResetGrid();
    void OnBtnClose();
    void Hide();

    const OfferingOrder& Order() const { return order; }
    bool isLamp() const { return order.IsLamp(); }

    engine::Text* txtTitle = nullptr;
    engine::Text* txtDes = nullptr;
    engine::Text* txt_amount = nullptr;
    engine::Text* txt_useramount = nullptr;
    engine::Text* txt_Time = nullptr;
    engine::Text* txtNum = nullptr;
    engine::Image* icon = nullptr;
    engine::Node* traTime = nullptr;
    OfferingBuyer* iBuy = nullptr;

private:
    // Marks the toggle of the days now chosen, without calling back.
    void MarkDays();

    OfferingOrder order;
    std::array<engine::Toggle*, 4> m_dayToggles{};
    bool m_bound = false;
};

}  // namespace hall

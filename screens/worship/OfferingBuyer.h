#pragma once

#include "backend/OfferingApi.h"
#include "core/CallBack.h"
#include "core/DRItem.h"

namespace hall {

// The screen a purchase panel buys through: the shop, or the fire offering while it is open. Each
// shows its own short-balance panel.
class OfferingBuyer {
public:
    virtual ~OfferingBuyer() = default;
    // callBack runs before anything is sent (the panel resets and hides).
    virtual void OnBtnBuy(const DRItem& itemData, int num, api::BuyType ctype, int cTime,
                          CallBack<> callBack) = 0;
    // Lights the lamp chosen last; call runs after success.
    virtual void OnBtnLightupDown(int cTime, int num, CallBack<> call) = 0;
};

}  // namespace hall

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "backend/ApiSend.h"
#include "backend/OfferingApi.h"
#include "core/CallBack.h"
#include "core/DRItem.h"

namespace hall {

class LampCountdown;
class OfferingHall;
class UserInfoCompoent;

// The one place that buys offerings, used by the offering shop and the fire offering alike. It
// lives on its own rather than inside the shop form, so that the fire offering's purchase panel
// can buy while the shop is closed, and a late answer never reaches a form that has gone.
//
// Which screen is buying is the visit's cTarget (the fire offering or the shop).
class OfferingPurchase {
public:
    struct Env {
        ApiSender send;
        // The hall of the loaded scene, asked when a place is needed and when an answer arrives.
        std::function<OfferingHall*()> hall;
        CallBack<std::string> toast;
        CallBack<> refreshWallet;
        // The countdown of the shop's lamp grid of a lamp id, if the shop built one.
        std::function<LampCountdown*(int32_t lampId)> lampCountdown;
    };
    // The screen that bought shows its own short-balance panel.
    using NoMoney = CallBack<>;

    static constexpr int32_t kShortBalanceCode = 111;

    OfferingPurchase(UserInfoCompoent& user, Env env);
    // The one the screens use: requests through the registry's XWebRequest, places through the
    // visit's hall, toasts through the host, the wallet refreshed in the visit's state.
    static OfferingPurchase& Shared();

    // Buys (ctype Buy) or uses a gift of (ctype Gift) an item other than a lamp. callBack runs once
    // the place is known, before anything is sent; without a free place nothing is sent.
    void OnBtnBuy(const DRItem& itemData, int num, api::BuyType ctype, int cTime, CallBack<> callBack,
                  NoMoney noMoney);

    // Lights the lamp cLampID for num x cTime days: its grid counts the added days and the hall's
    // lamp pair burns for the grid's new total. call runs only after success.
    void OnBtnLightupDown(int cTime, int num, CallBack<> call, NoMoney noMoney);

    // The lamp most recently chosen in the shop.
    int32_t cLampID = 1;

    // The request OnBtnBuy sends for an item at a place.
    ApiRequest BuyRequest(const DRItem& itemData, int num, api::BuyType ctype, int cTime,
                          const glm::vec3& pos) const;

private:
    // Success runs onSuccess and refreshes the wallet; code 111 the short-balance panel; else a toast.
    void HandleReply(bool isSuccess, const std::string& text, const std::function<void()>& onSuccess,
                     const NoMoney& noMoney) const;

    UserInfoCompoent& m_user;
    Env m_env;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall

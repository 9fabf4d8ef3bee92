/*
 * Sends purchases and lamp lightings to the backend and changes the hall only after a successful
 * answer. A purchase reserves nothing: it asks the hall for a free place, builds the request from
 * it and places the item when the answer comes. Both paths end in HandleReply, which picks between
 * placing, the short-balance callback and a toast. Callbacks hold a weak reference to m_alive, so
 * an answer that outlives the object is dropped.
 */
#include "screens/worship/OfferingPurchase.h"

#include <utility>

#include "backend/records/Envelope.h"
#include "bridge/ToastText.h"
#include "core/GameEntry.h"
#include "hall/OfferingKind.h"
#include "screens/worship/HouseOfferingHall.h"
#include "screens/worship/LampCountdown.h"
#include "screens/worship/LampGrid.h"
#include "screens/worship/OfferingHall.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"

namespace hall {

OfferingPurchase::OfferingPurchase(UserInfoCompoent& user, Env env) : m_user(user), m_env(std::move(env)) {}

OfferingPurchase& OfferingPurchase::Shared() {
    struct Bound {
        UserInfoCompoent* user;
        HouseOfferingHall hall;
        OfferingPurchase purchase;
    };
    static std::unique_ptr<Bound> bound;
    UserInfoCompoent& user = GameEntry::UserInfo();
    // Rebound only when the registry holds another visit state (tests that build several apps).
    if (!bound || bound->user != &user) {
        Env env;
        env.send = VisitSender();
        env.toast = ToastText;
        env.refreshWallet = [] { GameEntry::UserInfo().RefreshUserWallet({}); };
        env.lampCountdown = [](int32_t lampId) -> LampCountdown* {
            // Grids are looked up at answer time, so one that has been removed from the list is
            // simply not found.
            for (LampGrid* grid : GameEntry::UserInfo().LampGrids) {
                if (grid && grid->GetID() == lampId) {
                    return &grid->countdown;
                }
            }
            return nullptr;
        };
        // Replacing the old Bound destroys its purchase, which makes that purchase's pending
        // answers expire.
        bound.reset(new Bound{&user, HouseOfferingHall(user), OfferingPurchase(user, std::move(env))});
        // Wired only now because the hall needs its final address first. Bound stays on the heap,
        // so the captured pointer holds as long as the purchase does.
        bound->purchase.m_env.hall = [hall = &bound->hall]() -> OfferingHall* { return hall; };
    }
    return bound->purchase;
}

ApiRequest OfferingPurchase::BuyRequest(const DRItem& itemData, int num, api::BuyType ctype, int cTime,
                                        const glm::vec3& pos) const {
    const std::string& tabletId = m_user.GetTabletID();
    const bool fire = IsBurning(itemData.Type);
    // With the fire offering as target, even a gift that does not burn is sent to that target, but
    // through BuyGoods and with its days.
    if (ctype == api::BuyType::Gift && m_user.cTarget == UserInfoCompoent::kTargetFire) {
        // A gift used on the fire offering: a fire carries no days; everything goes to its target.
        const api::BuyPlace place{UserInfoCompoent::kTargetFire, pos.x, pos.y, pos.z};
        return fire ? api::BuyBurning(num, ctype, itemData.Id, tabletId, place)
                    : api::BuyGoods(num, ctype, cTime, itemData.Id, tabletId, place);
    }
    // A paid purchase, from either screen, is charged for the days the panel shows.
    const api::BuyPlace place{fire ? UserInfoCompoent::kTargetFire : UserInfoCompoent::kTargetShop, pos.x,
                              pos.y, pos.z};
    // A gift used outside the fire offering also ends here, with the target chosen by whether the
    // item burns.
    return api::BuyGoods(num, ctype, cTime, itemData.Id, tabletId, place);
}

void OfferingPurchase::OnBtnBuy(const DRItem& itemData, int num, api::BuyType ctype, int cTime,
                                CallBack<> callBack, NoMoney noMoney) {
    OfferingHall* hall = m_env.hall ? m_env.hall() : nullptr;
    const std::optional<glm::vec3> pos = hall ? hall->FreePlace(itemData) : std::nullopt;
    // Runs even when no place is free, so the caller's panel is told in either case.
    Invoke(callBack);
    if (!pos) {
        return;
    }
    const ApiRequest request = BuyRequest(itemData, num, ctype, cTime, *pos);
    std::weak_ptr<bool> alive = m_alive;
    // The item and place are copied into the callback, since the caller's references may be gone
    // when the answer arrives.
    m_env.send(request, [this, alive, itemData, place = *pos, noMoney](bool isSuccess, std::string text) {
        if (alive.expired()) {
            return;
        }
        // Capturing by reference is enough here: HandleReply runs this before the enclosing
        // callback returns.
        auto placeItem = [this, &itemData, &place] {
            OfferingHall* hall = m_env.hall ? m_env.hall() : nullptr;
            if (hall) {
                const PlacementKind kind = PurchasePlacement(itemData);
                glm::vec3 at = place;
                if (kind == PlacementKind::Wreath) {
                    // A wreath takes the place free now: another may have gone up meanwhile.
                    at = hall->FreePlace(itemData).value_or(place);
                }
                hall->Place(kind, itemData.Id, at, 0, true);
            }
        };
        HandleReply(isSuccess, text, placeItem, noMoney);
    });
}

void OfferingPurchase::OnBtnLightupDown(int cTime, int num, CallBack<> call, NoMoney noMoney) {
    // Fixed before sending, because choosing another lamp while the request is under way changes
    // cLampID.
    const int32_t lampId = cLampID;
    const ApiRequest request = api::LightLamp(num, cTime, lampId, m_user.GetTabletID());
    std::weak_ptr<bool> alive = m_alive;
    m_env.send(request, [this, alive, lampId, cTime, num, call, noMoney](bool isSuccess, std::string text) {
        if (alive.expired()) {
            return;
        }
        auto light = [this, lampId, cTime, num, &call] {
            int seconds = num * cTime * 86400;
            // Without a grid for this lamp, the hall gets just the seconds bought now; with one,
            // it gets the time read back from the grid, so both agree.
            if (LampCountdown* grid = m_env.lampCountdown ? m_env.lampCountdown(lampId) : nullptr) {
                grid->ShowTime(seconds);
                seconds = grid->Time();
            }
            Invoke(call);
            if (OfferingHall* hall = m_env.hall ? m_env.hall() : nullptr) {
                hall->Place(PlacementKind::Lamps, lampId, glm::vec3(0), seconds, true);
            }
        };
        HandleReply(isSuccess, text, light, noMoney);
    });
}

void OfferingPurchase::HandleReply(bool isSuccess, const std::string& text,
                                   const std::function<void()>& onSuccess, const NoMoney& noMoney) const {
    // Here text is the failure message of the request itself, not a JSON answer.
    if (!isSuccess) {
        Invoke(m_env.toast, text);
        return;
    }
    const auto reply = DealJson<BaseArgs>(text);
    if (!reply) {
        Invoke(m_env.toast, std::string("网络异常，请稍后再试"));
        return;
    }
    if (reply->success) {
        // Runs before the wallet refresh, so the offering appears without waiting for the new
        // balance.
        onSuccess();
        // Every purchase spends coins: the next panel shows the server's balance.
        Invoke(m_env.refreshWallet);
    } else if (reply->code == kShortBalanceCode) {
        Invoke(noMoney);
    } else {
        Invoke(m_env.toast, reply->message);
    }
}

}  // namespace hall

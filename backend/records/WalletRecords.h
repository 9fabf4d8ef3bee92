#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/records/Envelope.h"

namespace hall {

struct WalletResult {
    // Remembrance coins.
    int32_t balance = 0;
    std::string mobile;

    static constexpr auto Fields() {
        return std::tuple{Field{"balance", &WalletResult::balance}, Field{"mobile", &WalletResult::mobile}};
    }
};

using WalletRoot = BaseTArgs<WalletResult>;

// A top-up offer.
struct ExchangeItem {
    // Handed to the host's payment.
    int32_t exchangeId = 0;
    // In yuan.
    int32_t price = 0;
    // Discount, shown followed by "折"; "1" means none.
    std::string type;
    // Coins received.
    int32_t exchange = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"exchangeId", &ExchangeItem::exchangeId},
                          Field{"price", &ExchangeItem::price}, Field{"type", &ExchangeItem::type},
                          Field{"exchange", &ExchangeItem::exchange}};
    }
};

// An activity.
struct TypeListResultItem {
    std::string id;
    std::string descUrl;
    std::string name;
    std::string textContent;
    int32_t startTime = 0;
    int32_t endTime = 0;
    std::string activityKey;
    // Opens the activity screen by itself after the hall is initialised.
    bool isPopout = false;
    std::string popoutImg;

    static constexpr auto Fields() {
        return std::tuple{Field{"id", &TypeListResultItem::id},
                          Field{"descUrl", &TypeListResultItem::descUrl},
                          Field{"name", &TypeListResultItem::name},
                          Field{"textContent", &TypeListResultItem::textContent},
                          Field{"startTime", &TypeListResultItem::startTime},
                          Field{"endTime", &TypeListResultItem::endTime},
                          Field{"activityKey", &TypeListResultItem::activityKey},
                          Field{"isPopout", &TypeListResultItem::isPopout},
                          Field{"popoutImg", &TypeListResultItem::popoutImg}};
    }
};

struct RechargeGoodsItem {
    int32_t itemNum = 0;
    std::string name;
    std::string img;

    static constexpr auto Fields() {
        return std::tuple{Field{"itemNum", &RechargeGoodsItem::itemNum},
                          Field{"name", &RechargeGoodsItem::name}, Field{"img", &RechargeGoodsItem::img}};
    }
};

// A recharge reward tier.
struct RechargeGrid {
    std::string id;
    std::string img;
    std::string name;
    int32_t money = 0;
    int32_t worth = 0;
    std::vector<RechargeGoodsItem> list;
    // 0, 1 or 2: the tier's state.
    int32_t status = 0;
    int32_t rechargeMoney = 0;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"id", &RechargeGrid::id},         Field{"img", &RechargeGrid::img},
            Field{"name", &RechargeGrid::name},     Field{"money", &RechargeGrid::money},
            Field{"worth", &RechargeGrid::worth},   Field{"list", &RechargeGrid::list},
            Field{"status", &RechargeGrid::status}, Field{"rechargeMoney", &RechargeGrid::rechargeMoney}};
    }
};

}  // namespace hall

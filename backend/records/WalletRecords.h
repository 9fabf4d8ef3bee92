/*
 * Lists the JSON fields of the wallet: balance, top-up offers, activities and recharge reward
 * tiers. Each record pairs its keys with members in Fields, and decoding fills them by key,
 * whatever their order in the text. Only the balance record has its envelope alias here.
 */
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

    // Without a balance key the decode still succeeds with 0, so 0 can mean an empty wallet or a
    // missing value.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"balance", &WalletResult::balance},
                          JsonField{"mobile", &WalletResult::mobile}};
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

    // type is text while the other three are numbers: an answer with a bare 1 for type fails, and
    // so does one with a quoted price.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"exchangeId", &ExchangeItem::exchangeId},
                          JsonField{"price", &ExchangeItem::price}, JsonField{"type", &ExchangeItem::type},
                          JsonField{"exchange", &ExchangeItem::exchange}};
    }
};

// An activity.
struct TypeListResultItem {
    std::string id;
    std::string descUrl;
    std::string name;
    std::string textContent;
    // Must fit 32 bits signed: 1700000000 is read, but a count in milliseconds such as
    // 1700000000000 fails the whole decode.
    int32_t startTime = 0;
    int32_t endTime = 0;
    std::string activityKey;
    // Opens the activity screen by itself after the hall is initialised.
    bool isPopout = false;
    std::string popoutImg;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"id", &TypeListResultItem::id},
                          JsonField{"descUrl", &TypeListResultItem::descUrl},
                          JsonField{"name", &TypeListResultItem::name},
                          JsonField{"textContent", &TypeListResultItem::textContent},
                          JsonField{"startTime", &TypeListResultItem::startTime},
                          JsonField{"endTime", &TypeListResultItem::endTime},
                          JsonField{"activityKey", &TypeListResultItem::activityKey},
                          JsonField{"isPopout", &TypeListResultItem::isPopout},
                          JsonField{"popoutImg", &TypeListResultItem::popoutImg}};
    }
};

struct RechargeGoodsItem {
    int32_t itemNum = 0;
    std::string name;
    std::string img;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"itemNum", &RechargeGoodsItem::itemNum},
                          JsonField{"name", &RechargeGoodsItem::name},
                          JsonField{"img", &RechargeGoodsItem::img}};
    }
};

// A recharge reward tier.
struct RechargeGrid {
    std::string id;
    std::string img;
    std::string name;
    int32_t money = 0;
    int32_t worth = 0;
    // Decoded into a fresh vector and moved in only when every entry was read; an empty array
    // leaves it empty.
    std::vector<RechargeGoodsItem> list;
    // 0, 1 or 2: the tier's state.
    int32_t status = 0;
    int32_t rechargeMoney = 0;

    // The mapping does not hold status to its three values: 7 would decode too, so code that
    // branches on it needs a default case.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"id", &RechargeGrid::id},
                          JsonField{"img", &RechargeGrid::img},
                          JsonField{"name", &RechargeGrid::name},
                          JsonField{"money", &RechargeGrid::money},
                          JsonField{"worth", &RechargeGrid::worth},
                          JsonField{"list", &RechargeGrid::list},
                          JsonField{"status", &RechargeGrid::status},
                          JsonField{"rechargeMoney", &RechargeGrid::rechargeMoney}};
    }
};

}  // namespace hall

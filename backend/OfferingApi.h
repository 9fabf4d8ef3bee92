#pragma once

#include <cstdint>
#include <string_view>

#include "backend/ApiRequest.h"

// Requests that buy, give and place offerings.
namespace hall::api {

enum class BuyType { Buy, Gift };

// Where a bought item goes: target 1 for a burning item, 2 otherwise, or the hall's current fire
// target; x, y, z is the chosen place in the hall.
struct BuyPlace {
    int32_t target = 0;
    float x = 0;
    float y = 0;
    float z = 0;
};

ApiRequest GiftList();
// Goods bought or given for a number of days (the shop and the fire offering).
ApiRequest BuyGoods(int32_t byCount, BuyType type, int32_t days, int32_t itemId,
                    std::string_view groupTabletId, const BuyPlace& place);
// Burning items, which last no days.
ApiRequest BuyBurning(int32_t byCount, BuyType type, int32_t itemId, std::string_view groupTabletId,
                      const BuyPlace& place);
// The pair of ever-burning lamps, which stand at a fixed place.
ApiRequest LightLamp(int32_t byCount, int32_t days, int32_t itemId, std::string_view groupTabletId);
ApiRequest PushWorshipMessage(std::string_view groupTabletId);

}  // namespace hall::api

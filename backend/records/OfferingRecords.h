/*
 * Gives the JSON mapping the shape of a gift list: groups tagged with a type, each holding item
 * ids with the owned amounts. The list is wrapped in BaseTArgs from the envelope.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/records/CommonRecords.h"
#include "backend/records/Envelope.h"

namespace hall {

struct GiftListItemsItem {
    int32_t itemId = 0;
    // How many the user owns.
    int32_t itemNum = 0;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"itemId", &GiftListItemsItem::itemId},
                          JsonField{"itemNum", &GiftListItemsItem::itemNum}};
    }
};

struct GiftListResultItem {
    // Gift kind; decides the gift bucket.
    int32_t type = 0;
    // Replaced whole on decoding; one malformed entry fails the entire decode.
    std::vector<GiftListItemsItem> items;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"type", &GiftListResultItem::type},
                          JsonField{"items", &GiftListResultItem::items}};
    }
};

using GiftListRoot = BaseTArgs<std::vector<GiftListResultItem>>;

}  // namespace hall

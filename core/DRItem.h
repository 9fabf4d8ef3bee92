#pragma once

#include <cstdint>
#include <string>

#include "core/DataRowBase.h"

namespace hall {

// A row of the item table "Item": one offering, lamp or fire. Ids are shared with the backend.
struct DRItem : DataRowBase<DRItem> {
    int32_t Id = 0;
    std::string DesignName;  // shown to the user
    std::string DesignType;  // the word the hall places by ("鲜花", "花篮", "长明灯", ...)
    std::string AssetName;   // model and icon
    int32_t Type = 0;        // item kind, 1 lamp ... 5 fire ... 9 set
    std::string Desc;        // meaning shown in the shop
    int32_t CanBuy = 0;
    int32_t BuyPrice = 0;  // coins per unit (and per day for goods bought by time)
    int32_t CanStack = 0;
    int32_t TimeLimit = 0;
    int32_t Cont = 0;  // seconds: how long a fire burns; a lamp's shown term
    int32_t Open = 0;  // 1 = offered in the shop

    template <class Self, class Visit>
    static void Fields(Self& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("DesignName", row.DesignName);
        visit("DesignType", row.DesignType);
        visit("AssetName", row.AssetName);
        visit("Type", row.Type);
        visit("Desc", row.Desc);
        visit("CanBuy", row.CanBuy);
        visit("BuyPrice", row.BuyPrice);
        visit("CanStack", row.CanStack);
        visit("TimeLimit", row.TimeLimit);
        visit("Cont", row.Cont);
        visit("Open", row.Open);
    }

    bool operator==(const DRItem&) const = default;
};

}  // namespace hall

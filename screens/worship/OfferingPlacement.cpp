#include "screens/worship/OfferingPlacement.h"

namespace hall {

PlacementKind PurchasePlacement(const DRItem& row) {
    if (row.Type == 5) {
        return PlacementKind::Fire;
    }
    if (row.DesignType == "点烛") {
        return PlacementKind::Candles;
    }
    if (row.DesignType == "长明灯") {
        return PlacementKind::None;
    }
    if (row.DesignType == "上香") {
        return PlacementKind::Thurification;
    }
    if (row.DesignType == "花圈") {
        return PlacementKind::Wreath;
    }
    return PlacementKind::Goods;
}

std::vector<OwnedPlacement> PlanOwnedPlacements(const std::vector<GoodsItem>& owned, const ItemTable& table) {
    std::vector<OwnedPlacement> steps;
    std::vector<OwnedPlacement> flowers;
    for (const GoodsItem& item : owned) {
        const DRItem* row = table.GetDataRow(item.id);
        if (!row) {
            continue;
        }
        const OwnedPlacement at{PlacementKind::Goods, row->Id, {item.x, item.y, item.z}, 0};
        if (row->DesignType == "点烛") {
            steps.push_back({PlacementKind::Candles, row->Id, {}, 0});
        } else if (row->DesignType == "长明灯") {
            continue;
        } else if (row->DesignType == "鲜花") {
            flowers.push_back(at);
        } else if (row->DesignType == "上香") {
            steps.push_back({PlacementKind::Thurification, row->Id, {}, 0});
        } else if (row->DesignType == "花圈") {
            steps.push_back({PlacementKind::Wreath, row->Id, at.pos, 0});
        } else {
            steps.push_back(at);
        }
    }
    const GoodsItem* longest = nullptr;
    for (const GoodsItem* lamp : OwnedLamps(owned)) {
        if (!longest || lamp->timeRemaining > longest->timeRemaining) {
            longest = lamp;
        }
    }
    if (longest) {
        if (const DRItem* row = table.GetDataRow(longest->id)) {
            steps.push_back({PlacementKind::Lamps, row->Id, {}, longest->timeRemaining});
        }
    }
    steps.insert(steps.end(), flowers.begin(), flowers.end());
    return steps;
}

}  // namespace hall

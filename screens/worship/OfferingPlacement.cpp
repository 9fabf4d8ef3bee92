/*
 * Turns item kinds into placement steps, either for one fresh purchase or for the whole list of
 * owned offerings. The owned plan takes one pass over the list, holding fresh flowers back and
 * skipping lamps, then appends at most one lamp step and the flowers. It only builds data;
 * carrying out the steps is the caller's work.
 */
#include "screens/worship/OfferingPlacement.h"

#include "hall/OfferingKind.h"

namespace hall {

PlacementKind PurchasePlacement(const DRItem& row) {
    switch (KindOf(row)) {
        case OfferingKind::Fire:
            return PlacementKind::Fire;
        case OfferingKind::Candles:
            return PlacementKind::Candles;
        case OfferingKind::Lamp:
            return PlacementKind::None;
        case OfferingKind::Incense:
            return PlacementKind::Thurification;
        case OfferingKind::Wreath:
            return PlacementKind::Wreath;
        default:
            return PlacementKind::Goods;
    }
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
        switch (KindOf(*row)) {
            case OfferingKind::Candles:
                // Candles and incense carry no stored position, because the hall has fixed places
                // for them.
                steps.push_back({PlacementKind::Candles, row->Id, {}, 0});
                break;
            case OfferingKind::Lamp:
                break;
            case OfferingKind::FreshFlowers:
                flowers.push_back(at);
                break;
            case OfferingKind::Incense:
                steps.push_back({PlacementKind::Thurification, row->Id, {}, 0});
                break;
            case OfferingKind::Wreath:
                steps.push_back({PlacementKind::Wreath, row->Id, at.pos, 0});
                break;
            // Fire has no case of its own here, so an owned item of that kind becomes a Goods step
            // at its stored place.
            default:
                steps.push_back(at);
                break;
        }
    }
    const GoodsItem* longest = nullptr;
    for (const GoodsItem* lamp : OwnedLamps(owned)) {
        // The strict comparison keeps the earlier of two equal lamps: times 100, 300, 300 select
        // the second.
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

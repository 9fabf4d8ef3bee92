#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "backend/records/CommonRecords.h"
#include "screens/worship/OfferingCatalog.h"

namespace hall {

// How the hall places an offering, by what the item is.
enum class PlacementKind {
    None,           // a lamp bought through the goods path: the lamp path places it
    Candles,        // the candle pair at the candle places
    Thurification,  // incense at the incense place
    Wreath,         // the wreath pair
    Goods,          // any other offering at its place
    Lamps,          // the lamp pair at the lamp places
    Fire,           // a fire at a fire place
};

// How a freshly bought item is placed, by its offering kind.
PlacementKind PurchasePlacement(const DRItem& row);

// One step of putting back what the group tablet already owns, without animation.
struct OwnedPlacement {
    PlacementKind kind = PlacementKind::None;
    int32_t id = 0;
    glm::vec3 pos{0};           // the place the backend stored (goods, wreaths, flowers)
    int32_t timeRemaining = 0;  // lamps
    bool operator==(const OwnedPlacement&) const = default;
};

// The order the owned offerings are put back in: candles, incense, wreaths and other goods in list
// order, then the one lamp with the most time left (the first of equals), then the fresh flowers.
// Items the table does not know are left out.
std::vector<OwnedPlacement> PlanOwnedPlacements(const std::vector<GoodsItem>& owned, const ItemTable& table);

}  // namespace hall

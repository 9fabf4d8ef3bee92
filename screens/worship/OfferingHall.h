#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "screens/worship/OfferingPlacement.h"

namespace hall {

struct DRItem;

// What the worship screens ask of the hall: a free place for an item, placing an offering, and
// clearing it when the worship ends.
// The hall scene's controller answers through HouseOfferingHall; the screens never hold it.
class OfferingHall {
public:
    virtual ~OfferingHall() = default;
    // A free place for the item, or none when every place of its kind is taken.
    virtual std::optional<glm::vec3> FreePlace(const DRItem& item) = 0;
    // Candles, incense and lamps go to their fixed places; pos is read by the other kinds.
    virtual void Place(PlacementKind kind, int32_t id, const glm::vec3& pos, int32_t timeRemaining,
                       bool needAnim) = 0;
    // The worship is over: the hall is emptied, tablets and offerings, and leaves worship.
    virtual void LeaveWorship() = 0;
};

}  // namespace hall

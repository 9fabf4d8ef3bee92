#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace hall {

struct XHelper {
    // The offering kind's name for an itemType; empty text for unknown types.
    static std::string GetItemType(int itemType);
    // Rounds each coordinate to two decimals (ties to the even neighbour) and appends the point.
    static void AddL(std::vector<glm::vec3>& list, float x, float y, float z);
    static float RoundTwoDecimals(float value);
    // Where a newly bought item goes needs the hall: see PlaceFor in hall/OfferingPlaces.h.
};

}  // namespace hall

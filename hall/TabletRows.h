#pragma once

#include <glm/vec3.hpp>

namespace hall {

// Where the tablets of one row stand in their container: slot i at x = i × step, all at one height
// and depth.
struct TabletRow {
    float step;
    float y;
    float z;
    glm::vec3 At(int slot) const { return {step * static_cast<float>(slot), y, z}; }
};

// High at the back of the altar.
inline constexpr TabletRow kAltarRow{3, 4.6f, 47.7f};
// Lower, in front of the altar row.
inline constexpr TabletRow kSelectionRow{3, 2, 47};
// Smaller, in front of everything; a tablet with a photo takes two slots.
inline constexpr TabletRow kWorshipRow{1.4f, 2, 46.6f};

}  // namespace hall

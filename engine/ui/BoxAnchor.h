#pragma once

namespace engine {

// Where content sits in its box: one of nine places, row by row from the top left. Text anchors its
// lines by it, a layout group its children.
enum class BoxAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine

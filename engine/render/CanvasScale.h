#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The renderer's side of the UI scale (the ui CanvasScaler component is the layout's side).
// Scales a reference canvas to the drawable: the factor is the geometric blend of the width ratio
// and the height ratio, weighted by `match` (0 follows the width, 1 the height). The canvas is the
// drawable divided by that factor, so on a wider screen it is wider than the reference.
struct CanvasScale {
    glm::vec2 referenceSize{1920, 1080};
    float match = 0.5f;

    float ScaleFactor(glm::vec2 drawableSize) const;
    glm::vec2 CanvasSize(glm::vec2 drawableSize) const;
    // A pointer position in window units (touches) in canvas units; on a high-density screen the
    // drawable has more pixels than the window has units.
    glm::vec2 WindowToCanvas(glm::vec2 point, glm::vec2 windowSize, glm::vec2 drawableSize) const;
};

}  // namespace engine

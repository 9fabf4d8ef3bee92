/*
 * Converts between drawable pixels, window units and canvas units through one scale factor.
 */
#include "engine/render/CanvasScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScale::ScaleFactor(glm::vec2 drawableSize) const {
    // The logarithms need positive ratios; otherwise a factor of 1 makes the canvas equal the
    // drawable.
    if (drawableSize.x <= 0 || drawableSize.y <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0) {
        return 1;
    }
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(drawableSize.x / referenceSize.x);
    const float logHeight = std::log2(drawableSize.y / referenceSize.y);
    // With a 1920x1080 reference, a 3840x1080 drawable and match 0.5, the logarithms 1 and 0 blend
    // to 0.5, a factor of about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

glm::vec2 CanvasScale::CanvasSize(glm::vec2 drawableSize) const {
    return drawableSize / ScaleFactor(drawableSize);
}

glm::vec2 CanvasScale::WindowToCanvas(glm::vec2 point, glm::vec2 windowSize, glm::vec2 drawableSize) const {
    // A window 400 units wide over 800 pixels gives 2 pixels per unit.
    const glm::vec2 pixelsPerUnit(windowSize.x > 0 ? drawableSize.x / windowSize.x : 1,
                                  windowSize.y > 0 ? drawableSize.y / windowSize.y : 1);
    return point * pixelsPerUnit / ScaleFactor(drawableSize);
}

}  // namespace engine

/*
 * Joins two text rectangles edge by edge; one of zero size still counts by its position and can
 * stretch the result.
 */
#include "engine/ui/text/TextTypes.h"

#include <algorithm>

namespace engine {

TextRect TextRect::Union(const TextRect& other) const {
    const float left = std::min(x, other.x);
    const float top = std::min(y, other.y);
    const float right = std::max(Right(), other.Right());
    const float bottom = std::max(Bottom(), other.Bottom());
    return {left, top, right - left, bottom - top};
}

}  // namespace engine

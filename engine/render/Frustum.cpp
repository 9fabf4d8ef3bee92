#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // A clip-space point is inside when -w <= x, y, z <= w; each bound is a plane in world space
    // made of the matrix's rows (glm stores columns, so row i is m[c][i]).
    const glm::mat4 m = glm::transpose(viewProjection);
    const glm::vec4 w = m[3];
    m_planes = {w + m[0], w - m[0], w + m[1], w - m[1], w + m[2], w - m[2]};
    for (glm::vec4& plane : m_planes) {
        const float length = glm::length(glm::vec3(plane));
        plane = length > 0 ? plane / length : glm::vec4(0, 0, 0, 1);
    }
}

float LargestStretch(const glm::mat4& model) {
    // The map stretches no vector more than its largest singular value, whose square is bounded
    // by the largest row sum of |A^T A| (Gershgorin); without shear that is the longest axis.
    const glm::mat3 axes(model);
    const glm::mat3 gram = glm::transpose(axes) * axes;
    float stretch = 0;
    for (int row = 0; row < 3; ++row) {
        stretch =
            std::max(stretch, std::fabs(gram[0][row]) + std::fabs(gram[1][row]) + std::fabs(gram[2][row]));
    }
    return std::sqrt(stretch);
}

bool Frustum::MayShow(const glm::mat4& model, const BoundingSphere& bounds) const {
    const glm::vec3 center = glm::vec3(model * glm::vec4(bounds.center, 1));
    const float radius = bounds.radius * LargestStretch(model);
    for (const glm::vec4& plane : m_planes) {
        // NaN compares false and keeps the item: a broken matrix is not ours to judge here.
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace engine

/*
 * Finds where a ray meets a box by moving the ray into the node's local space, where the box is
 * axis-aligned, and clipping it against three pairs of faces. The hit goes back through the world
 * matrix, so the distance holds for a scaled node too.
 */
#include "engine/scene/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/Node.h"

namespace engine {

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    const glm::mat4 world = GetNode().WorldMatrix();
    const glm::mat4 inv = glm::inverse(world);
    const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1));
    const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0));
    const glm::vec3 lo = center - size * 0.5f;
    const glm::vec3 hi = center + size * 0.5f;
    // Slab test in local space; t is in units of the local direction, so it is measured back in
    // world space below.
    float tmin = 0;
    float tmax = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces cannot cross them, so its origin must already lie between
        // them.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        // From z = -5 along +z, faces at -0.5 and 0.5 give 4.5 and 5.5. From z = 5 they give -5.5
        // and -4.5, and tmax falls below 0: no hit behind the origin.
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) {
            return std::nullopt;
        }
    }
    const glm::vec3 hit = glm::vec3(world * glm::vec4(o + d * tmin, 1));
    return glm::length(hit - ray.origin);
}

}  // namespace engine

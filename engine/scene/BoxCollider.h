#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

// A box in the node's local space (centre and size, scaled and turned with the node).
class BoxCollider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0};
    glm::vec3 size{1};

    // Distance along the ray to the box's surface (0 when the origin is inside), or nothing.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine

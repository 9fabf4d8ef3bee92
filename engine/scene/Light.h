#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A light on its node. A directional light shines along the node's +z; a point light from the
// node's position up to range.
class Light : public Component {
public:
    enum class Kind { Directional, Point };
    Kind kind = Kind::Directional;
    glm::vec3 color{1};
    float intensity = 1;
    float range = 10;
};

}  // namespace engine

#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// A picture standing in the scene as a quad of size (in local units), e.g. a frame of a fire.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    glm::vec4 color{1};
    glm::vec2 size{1};
    bool unlit = true;
};

}  // namespace engine

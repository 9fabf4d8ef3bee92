#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

// A named region of a texture; rect is x, y, width, height in pixels from the top left.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    glm::vec4 rect{0};
    float width() const { return rect.z; }
    float height() const { return rect.w; }
};

}  // namespace engine

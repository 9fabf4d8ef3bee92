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
    // Left, top, right, bottom in pixels. A sprite with a border is drawn in nine pieces: the corners
    // keep their size, the edges stretch along, the middle both ways, so one framed picture serves
    // every size of panel or button.
    glm::vec4 border{0};
    float width() const { return rect.z; }
    float height() const { return rect.w; }
    bool Sliced() const { return border != glm::vec4(0); }
};

}  // namespace engine

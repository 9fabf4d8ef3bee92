#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

// Unit primitives, scaled by the node: box 1 x 1 x 1; cylinder diameter 1, height 2 along y;
// sphere diameter 1; quad 1 x 1 in the xy plane facing -z; cone base diameter 1 at y = -0.5,
// apex at y = 0.5.
enum class MeshPrimitive { Box, Cylinder, Sphere, Quad, Cone };

// Draws one primitive with the node's world matrix. The texture comes either directly or by asset
// key (the renderer resolves the key through the asset database).
class MeshRenderer : public Component {
public:
    MeshPrimitive primitive = MeshPrimitive::Box;
    glm::vec4 color{1};
    std::string textureKey;
    std::shared_ptr<const Texture> texture;
    bool transparent = false;
    bool unlit = false;
};

}  // namespace engine

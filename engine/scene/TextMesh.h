#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Text standing in the 3D scene (names on tablets). Lines break at '\n'; characterSize is the
// height of one line in local units; the text is centred on the node and faces -z.
class TextMesh : public Component {
public:
    std::string text;
    glm::vec4 color{1};
    float characterSize = 1;
    float lineSpacing = 1;
};

}  // namespace engine

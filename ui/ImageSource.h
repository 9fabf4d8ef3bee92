#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Asset;
class FieldReader;
struct Sprite;
}  // namespace engine

namespace hall {

// A layout-only control: loads a picture by asset key into the Image of its node, so that layouts
// can name their pictures (button backgrounds, guide hands, hint pictures) without screen code.
// A border (left, top, right, bottom in pixels) draws the picture sliced: frames keep their width
// at every size of the node.
class ImageSource : public engine::Component {
public:
    static void ReadFields(ImageSource& c, engine::FieldReader& f);
    // The whole of a loaded picture as a sprite; null when the asset is no picture.
    static std::shared_ptr<const engine::Sprite> ToSprite(const std::shared_ptr<engine::Asset>& asset,
                                                          glm::vec4 border = glm::vec4(0));
    const std::string& Key() const { return m_key; }
    void Awake() override;

private:
    std::string m_key;
    glm::vec4 m_border{0};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall

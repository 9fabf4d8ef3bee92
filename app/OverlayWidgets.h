#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"

namespace engine {
class Button;
class Font;
class Image;
class Node;
class Text;
}  // namespace engine

namespace hall::app::overlay {

// Builders for the desktop host's overlay, made of the engine's own widgets. Positions are in the
// 1920 x 1080 reference space of the overlay canvas.

// A child rectangle anchored at `anchor` of its parent (pivot there too), offset and sized.
engine::Node& Rect(engine::Node& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size);
// A child that covers its parent.
engine::Node& Stretch(engine::Node& parent, const std::string& name);
engine::Image& Panel(engine::Node& node, const engine::Color& color, bool blocksPointer);
// Plain text (no rich-text tags: what it shows may be typed by the user) filling its node.
engine::Text& Label(engine::Node& node, const std::shared_ptr<const engine::Font>& font, int size,
                    const engine::Color& color);
// A coloured button with a centred caption.
engine::Button& TextButton(engine::Node& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                           const std::string& caption, const std::shared_ptr<const engine::Font>& font);

}  // namespace hall::app::overlay

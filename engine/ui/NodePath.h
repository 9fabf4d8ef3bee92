#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

class EventSystem;
class Node;

// Paths as the automation channel writes them: segments separated by '/', each either a child
// name found depth-first under the previous match (the match itself excluded) or "#N" for the
// N-th direct child (from 0).
struct NodePath {
    static Node* Resolve(Node& start, std::string_view path);
    // A unique path from start to node made only of "#N" segments (empty for start itself).
    static std::string IndexPath(const Node& start, const Node& node);
    // "#N" paths of the active nodes under start (start included) whose text contains text.
    static std::vector<std::string> FindByText(Node& start, std::string_view text);
    // "#N" paths of the active nodes under start (start included) whose name equals name.
    static std::vector<std::string> FindByName(Node& start, std::string_view name);
    // The text a node shows (a label's or an input field's), if any.
    static std::optional<std::string> TextOf(const Node& node);
};

// A UI node's rectangle in window pixels, origin top left; nothing for a node without one.
struct WindowRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};
std::optional<WindowRect> ScreenRectOf(const Node& node, const EventSystem& events);

}  // namespace engine

/*
 * Translates between scene nodes and textual paths, and reads what a node shows and where it sits
 * in the window. Both searches walk the active tree through Collect, which turns each match into a
 * path with IndexPath. Resolve leads such a path back to the same node as long as it gets the same
 * start and the siblings along the way have not been added, removed or reordered.
 */
#include "engine/ui/NodePath.h"

#include <charconv>

#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Pre-order search: a match deep under the first child wins over a direct child that comes later.
// Inactive nodes are found too, unlike in Collect.
Node* FindDepthFirst(Node& parent, std::string_view name) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        Node* child = parent.Child(i);
        if (child->Name() == name) {
            return child;
        }
        if (Node* deeper = FindDepthFirst(*child, name)) {
            return deeper;
        }
    }
    return nullptr;
}

template <class Match>
void Collect(Node& node, const Node& start, const Match& match, std::vector<std::string>& out) {
    // An inactive node hides its whole subtree, so an inactive start gives an empty result.
    if (!node.ActiveSelf()) {
        return;
    }
    if (match(node)) {
        out.push_back(NodePath::IndexPath(start, node));
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(*node.Child(i), start, match, out);
    }
}

}  // namespace

Node* NodePath::Resolve(Node& start, std::string_view path) {
    Node* current = &start;
    size_t pos = 0;
    while (current && pos < path.size()) {
        const size_t slash = path.find('/', pos);
        const std::string_view segment =
            path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        // One trailing slash is accepted, since pos then equals the path's size and the loop ends;
        // a leading or doubled slash yields an empty segment and fails.
        pos = slash == std::string_view::npos ? path.size() : slash + 1;
        if (segment.empty()) {
            return nullptr;
        }
        if (segment[0] == '#') {
            size_t index = 0;
            const auto [end, ec] =
                std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
            // The digits must fill the segment: "#2x" and a bare "#" are rejected.
            if (ec != std::errc() || end != segment.data() + segment.size() || segment.size() == 1) {
                return nullptr;
            }
            current = current->Child(index);
        } else {
            // The first match is final: "a/b" fails if the first "a" has no "b" below it, even
            // when a later "a" does.
            current = FindDepthFirst(*current, segment);
        }
    }
    return current;
}

std::string NodePath::IndexPath(const Node& start, const Node& node) {
    std::string path;
    // Walks upwards and prepends, so start must be node itself or an ancestor; otherwise the path
    // runs from the root.
    for (const Node* n = &node; n && n != &start; n = n->Parent()) {
        path = "#" + std::to_string(n->SiblingIndex()) + (path.empty() ? "" : "/" + path);
    }
    return path;
}

std::optional<std::string> NodePath::TextOf(const Node& node) {
    if (auto* text = node.GetComponent<Text>()) {
        return text->GetText();
    }
    if (auto* input = node.GetComponent<InputField>()) {
        return input->Text();
    }
    return std::nullopt;
}

std::vector<std::string> NodePath::FindByText(Node& start, std::string_view text) {
    std::vector<std::string> out;
    Collect(
        start, start,
        [&](const Node& n) {
            auto shown = TextOf(n);
            return shown && shown->find(text) != std::string::npos;
        },
        out);
    return out;
}

std::vector<std::string> NodePath::FindByName(Node& start, std::string_view name) {
    std::vector<std::string> out;
    Collect(
        start, start, [&](const Node& n) { return n.Name() == name; }, out);
    return out;
}

std::optional<WindowRect> ScreenRectOf(const Node& node, const EventSystem& events) {
    const RectTransform* rect = node.Rect();
    if (!rect) {
        return std::nullopt;
    }
    const UIRect world = rect->WorldRect();
    // World y grows upwards, so the top left corner is the smallest x with the largest y.
    const glm::vec2 topLeft = events.WorldToWindow({world.min.x, world.max().y});
    return WindowRect{topLeft.x, topLeft.y, world.size.x, world.size.y};
}

}  // namespace engine

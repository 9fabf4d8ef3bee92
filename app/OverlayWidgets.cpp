/*
 * Composes overlay widgets by adding engine components to nodes. Rect and Stretch create child
 * nodes, Panel and Label put a graphic on a node that already exists, and TextButton combines them
 * into a clickable panel with a caption.
 */
#include "app/OverlayWidgets.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace hall::app::overlay {

engine::Node& Rect(engine::Node& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    auto& rect = node.AddComponent<engine::RectTransform>();
    // With both anchors at one point, the size delta is the full size. As the pivot matches,
    // anchor x 1 with offset x -20 puts the right edge 20 units inside the parent's right edge.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
    return node;
}

engine::Node& Stretch(engine::Node& parent, const std::string& name) {
    engine::Node& node = parent.CreateChild(name);
    node.AddComponent<engine::RectTransform>().StretchToParent();
    return node;
}

engine::Image& Panel(engine::Node& node, const engine::Color& color, bool blocksPointer) {
    auto& image = node.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(blocksPointer);
    return image;
}

engine::Text& Label(engine::Node& node, const std::shared_ptr<const engine::Font>& font, int size,
                    const engine::Color& color) {
    auto& text = node.AddComponent<engine::Text>();
    // A null font leaves the component's own font setting untouched.
    if (font) {
        text.SetFont(font);
    }
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetSupportRichText(false);
    text.SetAlignment(engine::Text::Anchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}

engine::Button& TextButton(engine::Node& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                           const std::string& caption, const std::shared_ptr<const engine::Font>& font) {
    engine::Node& node = Rect(parent, name, anchor, offset, {320, 110});
    // This panel is the button's pointer target: the caption stretched over it ignores hits.
    Panel(node, engine::Color{0.72f, 0.2f, 0.12f, 1}, true);
    auto& button = node.AddComponent<engine::Button>();
    Label(Stretch(node, "Text"), font, 44, engine::Color{1, 1, 1, 1}).SetText(caption);
    return button;
}

}  // namespace hall::app::overlay

#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

struct UIRect {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// The rectangle of a UI node inside its parent's rectangle: anchors (fractions of the parent),
// pivot (fraction of its own size), anchored position (pivot from the anchors' reference point)
// and size delta (size beyond the anchors' span). y grows upwards.
class RectTransform : public Component {
public:
    enum class Edge { Left, Right, Top, Bottom };

    const glm::vec2& AnchorMin() const { return m_anchorMin; }
    const glm::vec2& AnchorMax() const { return m_anchorMax; }
    const glm::vec2& Pivot() const { return m_pivot; }
    const glm::vec2& AnchoredPosition() const { return m_anchoredPosition; }
    const glm::vec2& SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(const glm::vec2& v);
    void SetAnchorMax(const glm::vec2& v);
    void SetPivot(const glm::vec2& v);
    void SetAnchoredPosition(const glm::vec2& v) { m_anchoredPosition = v; }
    void SetSizeDelta(const glm::vec2& v);
    // Anchors at (0,0)-(1,1), no offset and no extra size: fills the parent exactly.
    void StretchToParent();

    // Size of the rectangle, from the parent's size and the anchors.
    glm::vec2 Size() const;
    // The rectangle in the node's own space (the pivot at the origin).
    UIRect Rect() const;
    // Axis 0 = x, 1 = y.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors the rectangle to one parent edge, inset from it, with that size along the edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Where the pivot sits in the parent's space (what the node's local position reads).
    glm::vec2 LocalPivotPosition() const;
    void SetLocalPivotPosition(const glm::vec2& p);

    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> WorldCorners() const;
    // The axis-aligned world rectangle around the corners.
    UIRect WorldRect() const;
    // A world point into the rectangle's local space (the space Rect() is in).
    glm::vec2 WorldToLocal(const glm::vec2& world) const;

private:
    RectTransform* ParentRect() const;
    void AfterSizeChange(const glm::vec2& before);
    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchoredPosition{0};
    glm::vec2 m_sizeDelta{100};
};

// Tells the components of the node and of every descendant that their rectangles may have changed.
void NotifyRectChanged(class Node& node);

}  // namespace engine

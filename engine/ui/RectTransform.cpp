/*
 * Derives a UI rectangle on demand from anchors, pivot, anchored position and size delta; no
 * result is stored here, so a parent's new size shows in the next query. Size recurses up the
 * parent rectangles, Rect places that size around the pivot, and the world queries push Rect
 * through the node's matrix. Setters that can alter the size read it before the change and let
 * AfterSizeChange notify the subtree; moves and pivot changes notify nobody.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "engine/scene/Node.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    Node* parent = GetNode().Parent();
    return parent ? parent->Rect() : nullptr;
}

glm::vec2 RectTransform::Size() const {
    RectTransform* parent = ParentRect();
    // Without a parent rectangle the size is the delta alone. Example: parent width 200, anchors 0
    // and 1, delta -20 gives 180.
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0);
    return parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

UIRect RectTransform::Rect() const {
    const glm::vec2 size = Size();
    return UIRect{-m_pivot * size, size};
}

glm::vec2 RectTransform::LocalPivotPosition() const {
    RectTransform* parent = ParentRect();
    if (!parent) {
        return m_anchoredPosition;
    }
    const UIRect pr = parent->Rect();
    // Between spread anchors the reference point lies at the pivot's fraction. Example: a parent
    // 200 wide with pivot 0.5 starts at -100, so anchors at 0 and an anchored position of 10 put
    // the pivot at -90.
    const glm::vec2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return pr.min + pr.size * anchor + m_anchoredPosition;
}

void RectTransform::SetLocalPivotPosition(const glm::vec2& p) {
    // The anchored position enters LocalPivotPosition as a plain sum, so adding the remaining gap
    // moves the pivot to p whatever the anchors are.
    m_anchoredPosition += p - LocalPivotPosition();
}

void RectTransform::AfterSizeChange(const glm::vec2& before) {
    if (Size() != before) {
        NotifyRectChanged(GetNode());
    }
}

void RectTransform::SetAnchorMin(const glm::vec2& v) {
    const glm::vec2 before = Size();
    m_anchorMin = v;
    AfterSizeChange(before);
}

void RectTransform::SetAnchorMax(const glm::vec2& v) {
    const glm::vec2 before = Size();
    m_anchorMax = v;
    AfterSizeChange(before);
}

void RectTransform::SetPivot(const glm::vec2& v) {
    m_pivot = v;
}

void RectTransform::SetSizeDelta(const glm::vec2& v) {
    const glm::vec2 before = Size();
    m_sizeDelta = v;
    AfterSizeChange(before);
}

void RectTransform::StretchToParent() {
    const glm::vec2 before = Size();
    m_anchorMin = glm::vec2(0);
    m_anchorMax = glm::vec2(1);
    m_anchoredPosition = glm::vec2(0);
    m_sizeDelta = glm::vec2(0);
    AfterSizeChange(before);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[axis] : 0;
    glm::vec2 delta = m_sizeDelta;
    // Size() solved for the delta: parent 200, anchor span 0.5 and a wanted size of 150 give 150 -
    // 100 = 50.
    delta[axis] = size - parentSize * (m_anchorMax[axis] - m_anchorMin[axis]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    const glm::vec2 before = Size();
    m_anchorMin[axis] = anchor;
    m_anchorMax[axis] = anchor;
    m_sizeDelta[axis] = size;
    // The anchored position locates the pivot, not the edge. Right edge, inset 10, size 50, pivot
    // 0.5: -10 - 25 = -35, which leaves the right side 10 inside the parent's.
    m_anchoredPosition[axis] =
        fromEnd ? -inset - size * (1.0f - m_pivot[axis]) : inset + size * m_pivot[axis];
    AfterSizeChange(before);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const UIRect r = Rect();
    const glm::mat4 m = GetNode().WorldMatrix();
    const glm::vec2 mx = r.max();
    return {glm::vec3(m * glm::vec4(r.min.x, r.min.y, 0, 1)), glm::vec3(m * glm::vec4(r.min.x, mx.y, 0, 1)),
            glm::vec3(m * glm::vec4(mx.x, mx.y, 0, 1)), glm::vec3(m * glm::vec4(mx.x, r.min.y, 0, 1))};
}

UIRect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    // Under rotation a different corner can be the extreme on each side, so all four are compared.
    glm::vec2 lo(corners[0]);
    glm::vec2 hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return UIRect{lo, hi - lo};
}

glm::vec2 RectTransform::WorldToLocal(const glm::vec2& world) const {
    return glm::vec2(GetNode().InverseTransformPoint(glm::vec3(world, 0)));
}

void NotifyRectChanged(Node& node) {
    // The count is read again on each pass, so a component appended by a callback is told as well.
    for (size_t i = 0; i < node.Components().size(); ++i) {
        node.Components()[i]->OnRectTransformDimensionsChange();
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        NotifyRectChanged(*node.Child(i));
    }
}

}  // namespace engine

/*
 * Implements the layouts that place children in a row or column, and the fitter that sizes a node
 * to its own content. For each axis, the input pass totals what the children ask for, and the
 * placing pass then divides the node's actual size using those stored totals. The child list is
 * rebuilt only in the horizontal input pass, so the other passes depend on it having run. Changes
 * to settings go through SetDirty, which queues a rebuild rather than laying out at once.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The node must have a rectangle; the rebuild passes skip nodes without one.
RectTransform& LayoutGroup::OwnRect() const {
    return *GetNode().Rect();
}

void LayoutGroup::SetPadding(const Padding& p) {
    SetProperty(m_padding, p);
}

void LayoutGroup::SetChildAlignment(Alignment a) {
    SetProperty(m_childAlignment, a);
}

// An active group marks its own rectangle. One that is disabled or inactive no longer lays
// anything out, but the parent may have to close the space, so the parent's rectangle is marked
// instead.
void LayoutGroup::SetDirty() {
    if (RectTransform* rect = GetNode().Rect(); rect && IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    } else if (rect && GetNode().Parent() && GetNode().Parent()->Rect()) {
        LayoutRebuilder::MarkLayoutForRebuild(*GetNode().Parent()->Rect());
    }
}

// Rebuilds the list of participating children from scratch, in child order. Overrides must call
// this before they read RectChildren.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    Node& node = GetNode();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        // A skipped child takes neither a slot nor spacing, so its siblings close up.
        if (!child->ActiveSelf() || !child->Rect() || child->IsDestroyed()) {
            continue;
        }
        auto* element = child->GetComponent<LayoutElement>();
        if (element && element->IsActiveAndEnabled() && element->ignoreLayout) {
            continue;
        }
        m_rectChildren.push_back(child->Rect());
    }
}

// Turns the alignment into 0, 0.5 or 1, reading the enum as three rows of three: value 5 gives 1
// across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Finds where a block starts, measured from the left or top edge. With width 500, a block of 320,
// padding of 10 on both sides and centred alignment, the surplus is 160 and the start is 10 + 80 =
// 90. When the block is too big the surplus is negative, so centred or far alignment pulls the
// start back past the padding.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const float available = OwnRect().Size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

// Positions on the y axis count downwards from the top edge.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis]);
}

// A child the layout doesn't control asks for exactly its present size, and one it controls is
// asked through its layout elements. Force expand gives the child a flexible weight of at least 1,
// so it takes a share of spare room.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
    if (!control) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child.GetNode(), axis);
        preferred = LayoutUtility::GetPreferredSize(child.GetNode(), axis);
        flexible = LayoutUtility::GetFlexibleSize(child.GetNode(), axis);
    }
    if (forceExpand) {
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? GetPadding().horizontal() : GetPadding().vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis runs across the direction of stacking: x for a column, y for a row.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : RectChildren()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        // Across the stack the largest child decides; along it the sizes add up.
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after the last child too. Children of 100 and 50 with spacing 10 and
    // padding 20 total 180.
    if (!alongOtherAxis && !RectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = OwnRect().Size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const float padding = axis == 0 ? GetPadding().horizontal() : GetPadding().vertical();
    const bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : RectChildren()) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // A flexible child fills the space inside the padding, others stop at their preferred
            // size. With size 200, padding 20 and preferred 120, the slot is 180 or 120.
            const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its slot.
                SetChildAlongAxis(*child, axis, start + (required - child->SizeDelta()[axis]) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? GetPadding().left : GetPadding().top;
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With nothing to stretch, the whole block moves by the alignment. Padding is taken off
        // first because StartOffset adds it again. Otherwise the surplus is split by weight: 60
        // spare over a total weight of 3 gives 20 per unit.
        if (TotalFlexible(axis) == 0) {
            pos = StartOffset(axis, TotalPreferred(axis) - padding);
        } else {
            flexibleMultiplier = surplus / TotalFlexible(axis);
        }
    }
    float lerp = 0;
    // Short of the preferred total, all children shrink by the same fraction towards their
    // minimum: minimum 100, preferred 300 and size 200 give 0.5. Equal totals are skipped because
    // they would divide by zero.
    if (TotalMin(axis) != TotalPreferred(axis)) {
        lerp = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
    }
    for (RectTransform* child : RectChildren()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * lerp + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            SetChildAlongAxis(*child, axis, pos + (childSize - child->SizeDelta()[axis]) * alignment);
        }
        // Advances by the slot, not by the child's own size, which can differ when the layout
        // doesn't control it.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (m_horizontal != m) {
        m_horizontal = m;
        SetDirty();
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (m_vertical != m) {
        m_vertical = m;
        SetDirty();
    }
}

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rect = GetNode().Rect(); rect && IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

// Relies on the input pass for this axis having run, since it reads the totals stored by elements
// on the same node. If no element gives a size, the result is 0.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? m_horizontal : m_vertical;
    RectTransform* rect = GetNode().Rect();
    if (mode == FitMode::Unconstrained || !rect) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(GetNode(), axis)
                                                : LayoutUtility::GetPreferredSize(GetNode(), axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine

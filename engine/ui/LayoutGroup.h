#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/BoxAnchor.h"
#include "engine/ui/Layout.h"

namespace engine {

class RectTransform;

struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Base of the layouts that place a node's children: inner margins, where the block of children
// sits when there is room to spare, and the children that take part (active, with a rectangle,
// not ignoring layout).
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    using Alignment = BoxAnchor;

    const Padding& GetPadding() const { return m_padding; }
    void SetPadding(const Padding& p);
    Alignment ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Alignment a);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return m_totalMin.x; }
    float PreferredWidth() const override { return m_totalPreferred.x; }
    float FlexibleWidth() const override { return m_totalFlexible.x; }
    float MinHeight() const override { return m_totalMin.y; }
    float PreferredHeight() const override { return m_totalPreferred.y; }
    float FlexibleHeight() const override { return m_totalFlexible.y; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    // Asks for a rebuild later in the frame.
    void SetDirty();

protected:
    const std::vector<RectTransform*>& RectChildren() const { return m_rectChildren; }
    RectTransform& OwnRect() const;
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float TotalMin(int axis) const { return m_totalMin[axis]; }
    float TotalPreferred(int axis) const { return m_totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return m_totalFlexible[axis]; }
    // Places a child along one axis from the top-left edge; without a size it keeps its own.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    template <class T>
    void SetProperty(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            SetDirty();
        }
    }

private:
    Padding m_padding;
    Alignment m_childAlignment = Alignment::UpperLeft;
    std::vector<RectTransform*> m_rectChildren;
    glm::vec2 m_totalMin{0};
    glm::vec2 m_totalPreferred{0};
    glm::vec2 m_totalFlexible{0};
};

inline bool operator==(const Padding& a, const Padding& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

// Children in a row (horizontal) or a column (vertical), with spacing; optionally sized by the
// layout (control) and stretched to fill (force expand).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform& child, int axis, bool control, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Sizes its own rectangle to what its layout elements ask for.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode HorizontalFit() const { return m_horizontal; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return m_vertical; }
    void SetVerticalFit(FitMode m);
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }
    void OnEnable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetDirty();

private:
    void Fit(int axis);
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

}  // namespace engine

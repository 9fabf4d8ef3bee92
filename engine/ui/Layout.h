#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

class FrameLoop;
class Node;
class RectTransform;

// Something that tells the layout system how big it would like to be. The Calculate calls come
// bottom-up before the sizes are read; a value below 0 means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Higher priorities override lower ones on the same node.
    virtual int LayoutPriority() const { return 0; }
};

// Something that sets rectangles: its own (a self controller) or its children's (a group).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers run before groups on the same node.
    virtual bool IsSelfController() const { return false; }
    virtual bool ControlsChildren() const { return !IsSelfController(); }
};

// Reads the sizes the layout elements on a node ask for (axis 0 = width, 1 = height).
struct LayoutUtility {
    static float GetMinSize(const Node& node, int axis);
    static float GetPreferredSize(const Node& node, int axis);
    static float GetFlexibleSize(const Node& node, int axis);
};

// Explicit sizes for a node, over what its other elements say; or takes it out of layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    bool ignoreLayout = false;
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return 1; }
};

// Where layouts get rebuilt: marks collect during the frame and are rebuilt once, after tweens,
// and then the graphics whose meshes are out of date (texts) are rebuilt;
// ForceRebuildLayoutImmediate rebuilds at once.
class LayoutRebuilder {
public:
    LayoutRebuilder() = default;
    ~LayoutRebuilder();
    LayoutRebuilder(const LayoutRebuilder&) = delete;
    LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;
    // Runs Update in the tween step, after the tweens, until this rebuilder goes away.
    void Attach(FrameLoop& loop);

    // Marks the layout that this rectangle belongs to (its outermost controlling ancestor).
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Rebuilds everything marked so far.
    void Update();
    size_t PendingCount() const;

private:
    FrameLoop* m_loop = nullptr;
    uint64_t m_hook = 0;
};

}  // namespace engine

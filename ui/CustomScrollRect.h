#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"

namespace hall {

enum class Direction { Horizontal = 0, Vertical = 1 };

// A scroll view inside another one that scrolls the other way: a drag across its own direction goes
// to the enclosing view, so both can be dragged from the inner one.
class CustomScrollRect : public engine::ScrollRect {
public:
    // Call once the view is in its final place: the enclosing view is the CustomScrollRect four
    // levels up (the inner view's layout sits in the outer view's content, in a row of it).
    void Init();
    CustomScrollRect* Parent() const;
    Direction GetDirection() const { return m_Direction; }
    Direction BeginDragDirection() const { return m_BeginDragDirection; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnScroll(engine::PointerEventData& data) override;

private:
    // The drag in progress crosses this view's direction and belongs to the enclosing one.
    bool HandsToParent() const;

    engine::NodeRef m_Parent;  // the enclosing view's node
    Direction m_Direction = Direction::Vertical;
    Direction m_BeginDragDirection = Direction::Vertical;
};

}  // namespace hall

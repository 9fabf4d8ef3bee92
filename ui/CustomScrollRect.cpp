/*
 * Sends each pointer event of a scroll view either to its own ScrollRect behaviour or to the
 * enclosing view that Init found. OnBeginDrag picks the main axis of the drag and stores it; the
 * later drag handlers reuse that choice through HandsToParent, so one drag stays with one view
 * from start to end. Without an enclosing view everything is handled here.
 */
#include "ui/CustomScrollRect.h"

#include <cmath>

#include "engine/ui/ExecuteEvents.h"

namespace hall {

void CustomScrollRect::Init() {
    engine::Node* ancestor = &GetNode();
    // A hierarchy with fewer than four ancestors ends the walk at null, and m_Parent is then left
    // empty.
    for (int i = 0; i < 4 && ancestor; ++i) {
        ancestor = ancestor->Parent();
    }
    m_Parent = ancestor && ancestor->GetComponent<CustomScrollRect>() ? ancestor->Ref() : engine::NodeRef();
    m_Direction = Horizontal() ? Direction::Horizontal : Direction::Vertical;
    // Starting out equal to m_Direction keeps HandsToParent false, so wheel events before the
    // first drag scroll this view.
    m_BeginDragDirection = m_Direction;
}

CustomScrollRect* CustomScrollRect::Parent() const {
    engine::Node* node = m_Parent.Get();
    return node ? node->GetComponent<CustomScrollRect>() : nullptr;
}

bool CustomScrollRect::HandsToParent() const {
    return Parent() && m_BeginDragDirection != m_Direction;
}

void CustomScrollRect::OnBeginDrag(engine::PointerEventData& data) {
    if (!Parent()) {
        ScrollRect::OnBeginDrag(data);
        return;
    }
    // A tie counts as vertical: a delta of (3, -3) is vertical, (5, 2) horizontal, and the latter
    // goes from a vertical view to its parent.
    m_BeginDragDirection =
        std::abs(data.delta.x) <= std::abs(data.delta.y) ? Direction::Vertical : Direction::Horizontal;
    if (HandsToParent()) {
        engine::ExecuteEvents::Execute<engine::IBeginDragHandler>(
            m_Parent.Get(), [&](engine::IBeginDragHandler& h) { h.OnBeginDrag(data); });
    } else {
        ScrollRect::OnBeginDrag(data);
    }
}

void CustomScrollRect::OnDrag(engine::PointerEventData& data) {
    if (HandsToParent()) {
        engine::ExecuteEvents::Execute<engine::IDragHandler>(
            m_Parent.Get(), [&](engine::IDragHandler& h) { h.OnDrag(data); });
    } else {
        ScrollRect::OnDrag(data);
    }
}

void CustomScrollRect::OnEndDrag(engine::PointerEventData& data) {
    if (HandsToParent()) {
        engine::ExecuteEvents::Execute<engine::IEndDragHandler>(
            m_Parent.Get(), [&](engine::IEndDragHandler& h) { h.OnEndDrag(data); });
    } else {
        ScrollRect::OnEndDrag(data);
    }
}

void CustomScrollRect::OnScroll(engine::PointerEventData& data) {
    if (HandsToParent()) {
        engine::ExecuteEvents::Execute<engine::IScrollHandler>(
            m_Parent.Get(), [&](engine::IScrollHandler& h) { h.OnScroll(data); });
    } else {
        ScrollRect::OnScroll(data);
    }
}

}  // namespace hall

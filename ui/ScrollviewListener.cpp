/*
 * Turns drags on a scroll view into pull-to-load callbacks. OnBeginDrag sets isDrag, value changes
 * during the drag update isRef, and OnEndDrag fires the load if isRef still holds.
 */
#include "ui/ScrollviewListener.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"

namespace hall {

ScrollviewListener::ScrollviewListener() {
    onValueChanged.AddListener([this](glm::vec2 position) { OnValueChanged(position); });
}

void ScrollviewListener::OnBeginDrag(engine::PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    isDrag = true;
}

void ScrollviewListener::OnValueChanged(const glm::vec2& position) {
    if (!isDrag) {
        return;
    }
    // The list's content is the node that sizes itself to its rows.
    auto* fitter = GetNode().GetComponentInChildren<engine::ContentSizeFitter>();
    engine::RectTransform* content = fitter ? fitter->GetNode().Rect() : nullptr;
    if (!content) {
        return;
    }
    // Scales the position to the content's height: at height 600, -0.06 gives -36, below f at -30,
    // so the load is armed; -0.04 gives -24 and is not.
    const float y = position.y * content->Size().y;
    isRef = f > y;
    Invoke(callback1, isRef);
    if (content->GetNode().ChildCount() == 1) {
        isRef = true;
        Invoke(callback1, true);
    }
}

void ScrollviewListener::OnEndDrag(engine::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    // The pulled state is withdrawn before the load callback runs.
    Invoke(callback1, false);
    if (isRef) {
        Invoke(callback2);
    }
    isRef = false;
    isDrag = false;
}

}  // namespace hall

/*
 * Places one grid child along one axis at a time, either at once or by a short slide on y. The x
 * pass sets the width and moves only a child that is placed at once; the y pass sets the height
 * and starts the slide. Slides keep node references, so a child destroyed midway is skipped.
 */
#include "ui/TweenLayout.h"

#include <cmath>

#include "engine/scene/SceneServices.h"
#include "engine/ui/RectTransform.h"

namespace hall {

void TweenLayout::SetLayoutHorizontal() {
    rectChildrenCount = static_cast<int>(RectChildren().size());
    GridLayoutGroup::SetLayoutHorizontal();
}

engine::TweenHandle TweenLayout::DOAnchoredMoveY(engine::TweenManager& tweens, engine::RectTransform& target,
                                                 float endValue, float duration, bool snapping) {
    if (!snapping) {
        return tweens.DOAnchorPosY(target, endValue, duration);
    }
    // The tween may outlive the node, so both lambdas look it up on each call. The setter rereads
    // x, leaving other changes to x intact, and rounds y: 12.4 becomes 12.
    engine::NodeRef ref = target.GetNode().Ref();
    return tweens.DOFloat(
        &target.GetNode(),
        [ref] {
            engine::Node* n = ref.Get();
            return n && n->Rect() ? n->Rect()->AnchoredPosition().y : 0.0f;
        },
        [ref](float y) {
            if (engine::Node* n = ref.Get(); n && n->Rect()) {
                n->Rect()->SetAnchoredPosition({n->Rect()->AnchoredPosition().x, std::round(y)});
            }
        },
        endValue, duration);
}

void TweenLayout::PlaceChild(engine::RectTransform& child, int axis, float pos, float size, int index,
                             int count) {
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    // Only this axis changes; the other keeps its current size.
    glm::vec2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    glm::vec2 target = child.AnchoredPosition();
    if (axis == 0) {
        target.x = pos + size * child.Pivot().x;
    } else {
        // Anchored y grows upwards while pos counts down from the top, hence the minus signs: pos
        // 20, size 100 and pivot 0.5 give -70, where x would be 70.
        target.y = -pos - size * (1 - child.Pivot().y);
    }
    engine::TweenManager* tweens = Services() ? Services()->Tweens : nullptr;
    if (index == count - 1 || !tweens) {
        child.SetAnchoredPosition(target);
        return;
    }
    // The x pass moves nothing: the others slide on y only, in the y pass.
    if (axis == 0) {
        return;
    }
    // Every pass starts a slide, even for a child already in place; the newest one ends last.
    engine::NodeRef ref = child.GetNode().Ref();
    const float y = target.y;
    DOAnchoredMoveY(*tweens, child, y, SlideTime)->OnComplete([ref, y] {
        if (engine::Node* n = ref.Get(); n && n->Rect()) {
            n->Rect()->SetAnchoredPosition({0, y});
        }
    });
}

}  // namespace hall

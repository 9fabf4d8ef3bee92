#pragma once

#include "engine/tween/TweenManager.h"
#include "engine/ui/GridLayoutGroup.h"

namespace hall {

// A grid of equal cells whose children slide to their new places: every child but the last moves
// along y in 0.2 s and ends at x = 0; the last child (the one just added) is placed at once. Tweens
// come from the scene's tween manager; without one every child is placed at once.
class TweenLayout : public engine::GridLayoutGroup {
public:
    static constexpr float SlideTime = 0.2f;

    int rectChildrenCount = 0;

    void SetLayoutHorizontal() override;

    // A tween of the rectangle's anchored y alone; with snapping every value is a whole number.
    static engine::TweenHandle DOAnchoredMoveY(engine::TweenManager& tweens, engine::RectTransform& target,
                                               float endValue, float duration, bool snapping = false);

protected:
    void PlaceChild(engine::RectTransform& child, int axis, float pos, float size, int index,
                    int count) override;
};

}  // namespace hall

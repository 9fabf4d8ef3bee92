/*
 * Scrolls a content rectangle by rewriting its anchored position. Drags, the wheel,
 * SetNormalizedPosition and Update each work out a wanted position and pass it to
 * SetContentAnchoredPosition, which applies the axis locks and reports changes. CalculateOffset
 * compares content and view in the viewport's local space and supplies the correction at the
 * edges. OnBeginDrag has to run before OnDrag, because it records the start that the drag is
 * measured from; Update samples the velocity during a drag and coasts or springs back after it.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace engine {
namespace {

// Turns an overshoot into the smaller distance that is shown. The result keeps the sign, grows
// ever more slowly and stays below viewSize: an overshoot of 100 in a view of 200 gives (1 - 1 /
// 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (Node* v = m_viewport.Get()) {
        return v->Rect();
    }
    return GetNode().Rect();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Bounds b;
    if (RectTransform* view = Viewport()) {
        const UIRect r = view->Rect();
        b.min = r.min;
        b.max = r.max();
    }
    return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Bounds b;
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) {
        return b;
    }
    bool first = true;
    // Going through world space lets content and viewport have different parents; the corners'
    // extremes in view space form the bounds.
    for (const auto& corner : content->WorldCorners()) {
        const glm::vec2 p = view->WorldToLocal(glm::vec2(corner));
        b.min = first ? p : glm::min(b.min, p);
        b.max = first ? p : glm::max(b.max, p);
        first = false;
    }
    // Content smaller than the view is treated as view-sized, around its pivot.
    const Bounds v = ViewBounds();
    const glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = v.size()[axis] - b.size()[axis];
        if (excess > 0) {
            // The missing size is split by the pivot. With pivot y = 1 it is all added at the
            // bottom, so short content rests against the top of the view.
            b.min[axis] -= excess * pivot[axis];
            b.max[axis] += excess * (1 - pivot[axis]);
        }
    }
    return b;
}

glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    glm::vec2 offset(0);
    if (m_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !m_horizontal) || (axis == 1 && !m_vertical)) {
            continue;
        }
        // ContentBounds is at least as large as the view, so a gap can open on one side only.
        // Example: view 0 to 100, content 0 to 300, delta 20: the content would start at 20, so
        // the offset is -20.
        if (content.min[axis] > view.min[axis]) {
            offset[axis] = view.min[axis] - content.min[axis];
        } else if (content.max[axis] < view.max[axis]) {
            offset[axis] = view.max[axis] - content.max[axis];
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = Content();
    if (!content) {
        return;
    }
    if (!m_horizontal) {
        position.x = content->AnchoredPosition().x;
    }
    if (!m_vertical) {
        position.y = content->AnchoredPosition().y;
    }
    if (position != content->AnchoredPosition()) {
        content->SetAnchoredPosition(position);
    }
    // Checked even when the position stayed the same, because a resized view or content also
    // shifts the normalised value.
    const glm::vec2 normalized = NormalizedPosition();
    if (normalized != m_lastNormalized) {
        // Stored before the listeners run, so one that sets the same position again does not
        // trigger another event.
        m_lastNormalized = normalized;
        onValueChanged.Invoke(normalized);
    }
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    glm::vec2 p(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.size()[axis] - view.size()[axis];
        // Content that fits has no range to divide by, so the value is either 0 or 1.
        if (hidden <= 0) {
            p[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
        } else {
            // View 0 to 100 and content -50 to 250 hide 200, giving 50 / 200 = 0.25. The value is
            // not clamped, so content pulled past an edge reads below 0 or above 1.
            p[axis] = (view.min[axis] - content.min[axis]) / hidden;
        }
    }
    return p;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& p) {
    RectTransform* content = Content();
    if (!content) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    glm::vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size()[axis] - view.size()[axis];
        // Inverse of NormalizedPosition: the place where the content's lower edge has to be. The
        // anchored position then moves by the difference from where that edge is now.
        const float target = view.min[axis] - p[axis] * hidden;
        position[axis] += target - bounds.min[axis];
    }
    SetContentAnchoredPosition(position);
    m_velocity = glm::vec2(0);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    m_velocity = glm::vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    RectTransform* content = Content();
    if (!view || !content) {
        return;
    }
    m_pointerStartLocal = view->WorldToLocal(data.position);
    m_contentStartPosition = content->AnchoredPosition();
    // Without this the first Update of the drag would take its velocity from a position left over
    // from earlier.
    m_prevPosition = m_contentStartPosition;
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    RectTransform* content = Content();
    if (!m_dragging || !view || !content) {
        return;
    }
    const glm::vec2 pointerDelta = view->WorldToLocal(data.position) - m_pointerStartLocal;
    glm::vec2 position = m_contentStartPosition + pointerDelta;
    // ContentBounds measures the content where it is now, so the delta is taken from the current
    // position and not from the drag's start.
    const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) {
                // The offset has already put the content back on the edge; this lets it out again
                // by the damped distance, against the offset's direction.
                position[axis] -= RubberDelta(offset[axis], ViewBounds().size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The last sampled velocity is kept, and Update coasts with it.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* content = Content();
    if (!content) {
        return;
    }
    glm::vec2 delta = data.scrollDelta;
    // y grows upwards, so a positive wheel delta lowers the content: 1 step at sensitivity 1 moves
    // it by -20.
    delta.y *= -1;
    // A wheel on a view that only scrolls sideways moves it sideways.
    if (m_horizontal && !m_vertical && std::abs(delta.y) > std::abs(delta.x)) {
        delta.x = delta.y;
    }
    glm::vec2 position = content->AnchoredPosition() + delta * m_scrollSensitivity * 20.0f;
    if (m_movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::Update(const FrameTime& time) {
    RectTransform* content = Content();
    const float dt = time.unscaledDeltaTime;
    if (!content || dt <= 0) {
        return;
    }
    if (m_dragging) {
        if (m_inertia) {
            // Sampled every frame, so holding the pointer still before letting go brings the
            // velocity to 0 and nothing coasts.
            m_velocity = (content->AnchoredPosition() - m_prevPosition) / dt;
        }
        m_prevPosition = content->AnchoredPosition();
        return;
    }
    const glm::vec2 offset = CalculateOffset(glm::vec2(0));
    glm::vec2 position = content->AnchoredPosition();
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (m_movementType == MovementType::Elastic && offset[axis] != 0) {
            // Spring back over about the elasticity time.
            const float step = std::min(1.0f, dt / std::max(m_elasticity, 1e-3f) * 0.5f + 0.1f);
            // Closes a share of the gap each frame, 0.18 of it for dt 0.016 and elasticity 0.1,
            // and jumps the rest once it is under 0.5, since shares alone would never arrive.
            position[axis] += std::abs(offset[axis]) < 0.5f ? offset[axis] : offset[axis] * step;
            m_velocity[axis] = 0;
            moved = true;
        } else if (m_inertia && std::abs(m_velocity[axis]) > 1) {
            // The rate is what remains after one second, so raising it to dt makes the slowdown
            // independent of the frame rate: 0.135 leaves 13.5% of the speed after a second.
            m_velocity[axis] *= std::pow(m_decelerationRate, dt);
            position[axis] += m_velocity[axis] * dt;
            moved = true;
        } else {
            m_velocity[axis] = 0;
        }
    }
    if (moved) {
        if (m_movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
}

}  // namespace engine

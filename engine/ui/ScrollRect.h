#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A viewport with a content rectangle the user drags. Elastic by default: the content may be
// pulled past its edges while dragging (with growing resistance) and springs back afterwards.
// The normalised position is 0 at the left / bottom and 1 at the right / top.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UIEvent<glm::vec2> onValueChanged;

    RectTransform* Content() const { return m_content.Get() ? m_content.Get()->Rect() : nullptr; }
    void SetContent(Node* content) { m_content = content ? content->Ref() : NodeRef(); }
    // The viewport; the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(Node* viewport) { m_viewport = viewport ? viewport->Ref() : NodeRef(); }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool v) { m_horizontal = v; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }
    MovementType Movement() const { return m_movementType; }
    void SetMovementType(MovementType t) { m_movementType = t; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    void SetInertia(bool v) { m_inertia = v; }
    void SetScrollSensitivity(float v) { m_scrollSensitivity = v; }
    bool Dragging() const { return m_dragging; }
    const glm::vec2& Velocity() const { return m_velocity; }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& p);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { m_velocity = glm::vec2(0); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void Update(const FrameTime& time) override;

protected:
    struct Bounds {
        glm::vec2 min{0};
        glm::vec2 max{0};
        glm::vec2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move so that it covers the view again after moving by delta.
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);

private:
    NodeRef m_content;
    NodeRef m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1;
    bool m_dragging = false;
    glm::vec2 m_pointerStartLocal{0};
    glm::vec2 m_contentStartPosition{0};
    glm::vec2 m_prevPosition{0};
    glm::vec2 m_velocity{0};
    glm::vec2 m_lastNormalized{-1};
};

}  // namespace engine

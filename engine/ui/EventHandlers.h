#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Node;

// What a pointer handler learns. Positions are in UI world space (window pixels, y up).
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    glm::vec2 scrollDelta{0};
    Node* pointerCurrentRaycast = nullptr;  // the top-most element under the pointer
    Node* pointerPress = nullptr;           // the node that took the press
    Node* rawPointerPress = nullptr;        // the element that was hit at the press
    Node* pointerDrag = nullptr;            // the node that takes drags
    bool dragging = false;
    bool eligibleForClick = false;
};

// A component takes a kind of pointer event by deriving from its handler.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine

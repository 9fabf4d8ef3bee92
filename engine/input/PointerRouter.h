#pragma once

#include <glm/vec2.hpp>

#include "engine/input/PointerState.h"

namespace engine {

class EventSystem;
class ScenePicker;

// Hands each frame's pointer state to the UI event system and to scene picking, so that the mouse,
// fingers and automation commands reach both in the same way: a touch that began is a press, one
// that moved a move, one that ended a release; the wheel scrolls at the pointer. The picker itself
// leaves a press alone when UI lies under it.
class PointerRouter {
public:
    PointerRouter(EventSystem& ui, ScenePicker* picker) : m_ui(ui), m_picker(picker) {}

    void Deliver(const PointerState& state);
    // Where the wheel scrolls when no touch is down (the mouse hovering), in window units.
    void SetHoverPosition(glm::vec2 position) { m_hover = position; }

private:
    EventSystem& m_ui;
    ScenePicker* m_picker;
    glm::vec2 m_hover{0};
};

}  // namespace engine

/*
 * Translates each touch's phase into a down, move or up call, to the UI first and then to the
 * picker if there is one. Stationary touches cause no call. The wheel is sent last, to the UI
 * alone, at the remembered hover position.
 */
#include "engine/input/PointerRouter.h"

#include "engine/scene/ScenePicker.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void PointerRouter::Deliver(const PointerState& state) {
    for (const Touch& touch : state.touches) {
        switch (touch.phase) {
            case TouchPhase::Began:
                m_ui.PointerDown(touch.id, touch.position);
                if (m_picker) {
                    m_picker->PointerDown(touch.id, touch.position);
                }
                break;
            case TouchPhase::Moved:
                m_ui.PointerMove(touch.id, touch.position);
                if (m_picker) {
                    m_picker->PointerMove(touch.id, touch.position);
                }
                break;
            case TouchPhase::Ended:
                m_ui.PointerUp(touch.id, touch.position);
                if (m_picker) {
                    m_picker->PointerUp(touch.id, touch.position);
                }
                break;
            case TouchPhase::Stationary:
                break;
        }
        // Stationary and ended touches count too, and the last in the list wins; after a release
        // the wheel keeps scrolling there until the position is set again.
        m_hover = touch.position;
    }
    if (state.wheel != glm::vec2(0)) {
        m_ui.Scroll(m_hover, state.wheel);
    }
}

}  // namespace engine

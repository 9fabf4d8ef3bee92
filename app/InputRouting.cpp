#include "app/InputRouting.h"

#include "engine/base/FrameLoop.h"
#include "engine/ui/EventSystem.h"

namespace hall::app {

InputRouting::InputRouting(engine::EventSystem& ui, engine::Scene& scene) : m_ui(ui), m_router(ui, &picker) {
    picker.SetEventSystem(&ui);
    picker.AddScene(scene);
    pointer.AddListener([this](const engine::PointerState& state) {
        // Picking works in the same window units as the UI, whatever size the window has now.
        picker.SetViewport(m_ui.ScreenSize());
        m_router.Deliver(state);
    });
}

void InputRouting::Attach(engine::FrameLoop& loop) {
    pointer.Attach(loop);
}

}  // namespace hall::app

#include "app/InputRouting.h"

#include "engine/base/FrameLoop.h"
#include "engine/ui/EventSystem.h"

namespace hall::app {

InputRouting::InputRouting(engine::EventSystem& ui, engine::Scene& scene,
                           std::function<engine::Camera*()> findCamera)
    : m_ui(ui), m_router(ui, &picker), m_findCamera(std::move(findCamera)) {
    picker.SetEventSystem(&ui);
    picker.AddScene(scene);
    pointer.AddListener([this](const engine::PointerState& state) {
        picker.SetCamera(m_findCamera ? m_findCamera() : nullptr);
        picker.SetViewport(m_ui.ScreenSize());
        m_router.Deliver(state);
    });
}

void InputRouting::Attach(engine::FrameLoop& loop) {
    pointer.Attach(loop);
}

}  // namespace hall::app

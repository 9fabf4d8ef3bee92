#pragma once

#include "engine/input/PointerInput.h"
#include "engine/input/PointerRouter.h"
#include "engine/scene/ScenePicker.h"

namespace engine {
class EventSystem;
class FrameLoop;
class Scene;
}  // namespace engine

namespace hall::app {

// The one pointer path of a run: the window's mouse and fingers and the automation channel's
// pointer commands all feed `pointer`; once a frame its state goes to the UI event system, to
// scene picking (through the camera set on `picker`), and to anything else that reads the touches.
class InputRouting {
public:
    InputRouting(engine::EventSystem& ui, engine::Scene& scene);
    void Attach(engine::FrameLoop& loop);

    engine::PointerInput pointer;
    engine::ScenePicker picker;

private:
    engine::EventSystem& m_ui;
    engine::PointerRouter m_router;
};

}  // namespace hall::app

#pragma once

namespace engine {

// Implemented by components that take presses on their node's collider (see ScenePicker).
class ITouchable {
public:
    virtual ~ITouchable() = default;
    // A press of that pointer started on the collider.
    virtual void OnTouchDown(int pointerId) { (void)pointerId; }
    // The pressing pointer left the collider.
    virtual void OnTouchExit() {}
    // The press that started on the collider ended (wherever the pointer is).
    virtual void OnTouchUp() {}
};

}  // namespace engine

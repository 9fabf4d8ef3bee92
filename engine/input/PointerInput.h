#pragma once

#include <deque>

#include "engine/input/PointerState.h"

namespace engine {

// Gathers presses, moves and releases from any source (SDL events, the automation channel) and
// turns them into one PointerState a frame. Update applies what arrived since the last frame; a
// touch that begins and ends between two frames is still seen as Began for one frame and Ended
// the next, so a quick tap is never lost. Events for unknown touches are ignored.
class PointerInput {
public:
    void Press(int id, glm::vec2 position);
    void Move(int id, glm::vec2 position);
    void Release(int id, glm::vec2 position);
    void Scroll(glm::vec2 amount);
    // Ends every touch (focus lost, window hidden).
    void ReleaseAll();

    void Update();
    const PointerState& State() const { return m_state; }
    bool IsDown(int id) const;

private:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        int id;
        glm::vec2 position;
    };
    Touch* Find(int id);
    // False when the event has to wait for the next frame.
    bool Apply(const Event& event);

    std::deque<Event> m_pending;
    glm::vec2 m_wheel{0};
    PointerState m_state;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/input/PointerState.h"

namespace engine {

class FrameLoop;

// Gathers presses, moves and releases from any source (SDL events, the automation channel) and
// turns them into one PointerState a frame. Update applies what arrived since the last frame; a
// touch that begins and ends between two frames is still seen as Began for one frame and Ended
// the next, so a quick tap is never lost. Events for unknown touches are ignored.
//
// This is the one pointer state of a run: every source feeds it, and whatever reads touches (the UI
// event system, scene picking, the hall camera) reads this state or hears it through a listener.
class PointerInput {
public:
    using Listener = std::function<void(const PointerState&)>;

    PointerInput() = default;
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    void Press(int id, glm::vec2 position);
    void Move(int id, glm::vec2 position);
    void Release(int id, glm::vec2 position);
    void Scroll(glm::vec2 amount);
    // Ends every touch (focus lost, window hidden).
    void ReleaseAll();

    // Applies what arrived, then tells the listeners, in the order they were added.
    void Update();
    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    // Runs Update in the input step at `order`: after the sources of the frame (lower orders).
    void Attach(FrameLoop& loop, int order = kUpdateOrder);
    static constexpr int kUpdateOrder = 100;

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
    std::vector<Listener> m_listeners;
    FrameLoop* m_loop = nullptr;
    uint64_t m_hook = 0;
};

}  // namespace engine

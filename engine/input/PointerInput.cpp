/*
 * Queues pointer events as they arrive and replays them onto the touch list once a frame in
 * Update. Update first drops ended touches and resets the others, then applies events from the
 * front of the queue until one has to wait, and last hands the state to the listeners. So the
 * visible state changes only inside Update, and a touch passes through at most one beginning or
 * end per frame.
 */
#include "engine/input/PointerInput.h"

#include <algorithm>

#include "engine/base/FrameLoop.h"

namespace engine {

PointerInput::~PointerInput() {
    // The hook captures this, so it must go before the object does; the loop therefore has to
    // outlive this object or at least its attachment.
    if (m_loop) {
        m_loop->Remove(m_hook);
    }
}

void PointerInput::Attach(FrameLoop& loop, int order) {
    if (m_loop) {
        m_loop->Remove(m_hook);
    }
    m_loop = &loop;
    m_hook = loop.Add(
        FramePhase::Input, [this](const FrameTime&) { Update(); }, order);
}

void PointerInput::Press(int id, glm::vec2 position) {
    m_pending.push_back({Kind::Press, id, position});
}

void PointerInput::Move(int id, glm::vec2 position) {
    m_pending.push_back({Kind::Move, id, position});
}

void PointerInput::Release(int id, glm::vec2 position) {
    m_pending.push_back({Kind::Release, id, position});
}

void PointerInput::Scroll(glm::vec2 amount) {
    m_wheel += amount;
}

// Queues ordinary releases at the last known positions instead of changing phases here, so
// listeners still get a frame in which each touch is Ended.
void PointerInput::ReleaseAll() {
    for (const Touch& touch : m_state.touches) {
        if (touch.phase != TouchPhase::Ended) {
            Release(touch.id, touch.position);
        }
    }
}

bool PointerInput::IsDown(int id) const {
    const Touch* touch = m_state.Find(id);
    return touch && touch->phase != TouchPhase::Ended;
}

Touch* PointerInput::Find(int id) {
    for (Touch& t : m_state.touches) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

// Returning true takes the event off the queue, also when it is ignored for an unknown id. Press
// at x=10, move to 14 and release at 20 in one batch: the first frame shows Began at 14 with delta
// 4, the release waits, and the next frame shows Ended at 20 with delta 6.
bool PointerInput::Apply(const Event& event) {
    Touch* touch = Find(event.id);
    switch (event.kind) {
        case Kind::Press:
            if (touch) {
                // Still held (a lost release): end it first. Either way a new press waits a frame
                // when this id already began or ended in this one.
                if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended) {
                    return false;
                }
                // The press stays queued; the next Update erases this ended touch and then the
                // press starts a new one.
                touch->phase = TouchPhase::Ended;
                return false;
            }
            m_state.touches.push_back({event.id, event.position, glm::vec2(0), TouchPhase::Began});
            return true;
        case Kind::Move:
            if (!touch) {
                return true;
            }
            if (touch->phase == TouchPhase::Ended) {
                return false;
            }
            touch->delta += event.position - touch->position;
            touch->position = event.position;
            // A touch that began this frame stays Began even when it moves, so readers do not miss
            // the press; only its delta shows the travel.
            if (touch->phase == TouchPhase::Stationary) {
                touch->phase = TouchPhase::Moved;
            }
            return true;
        case Kind::Release:
            if (!touch) {
                return true;
            }
            if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended) {
                return false;
            }
            touch->delta += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Ended;
            return true;
    }
    return true;
}

void PointerInput::Update() {
    auto& touches = m_state.touches;
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                  touches.end());
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0);
    }
    // Events apply in order; the first one that must wait holds back every later one, so the
    // order between touches is kept.
    while (!m_pending.empty() && Apply(m_pending.front())) {
        m_pending.pop_front();
    }
    m_state.wheel = m_wheel;
    m_wheel = glm::vec2(0);
    for (const Listener& listener : m_listeners) {
        listener(m_state);
    }
}

}  // namespace engine

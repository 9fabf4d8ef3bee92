/*
 * Applies pointer events directly to a list of touches, with no queue in between. BeginFrame must
 * run before the frame's events, because it resets the phases and deltas that those events then
 * build up. A lifted finger stays in the list as Ended until the next BeginFrame.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>
#include <limits>

#include "engine/base/FrameLoop.h"

namespace engine {

TouchInput::~TouchInput() {
    if (m_loop) {
        m_loop->Remove(m_hook);
    }
}

void TouchInput::BeginFrame() {
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }
}

// The pointer goes into the vector, so it is good only until a touch is added or erased.
Touch* TouchInput::Find(int fingerId) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == m_touches.end() ? nullptr : &*it;
}

void TouchInput::PointerDown(int fingerId, const glm::vec2& position) {
    if (Touch* t = Find(fingerId)) {
        // A finger that was never lifted starts over.
        *t = Touch{fingerId, position, glm::vec2(0), TouchPhase::Began};
        return;
    }
    m_touches.push_back(Touch{fingerId, position, glm::vec2(0), TouchPhase::Began});
}

void TouchInput::PointerMove(int fingerId, const glm::vec2& position) {
    Touch* t = Find(fingerId);
    // An ended touch is still listed, but a late move must not bring it back.
    if (!t || t->phase == TouchPhase::Ended) {
        return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    // Began outranks Moved, so a finger that lands and slides in one frame still reads as a press.
    if (t->phase != TouchPhase::Began) {
        t->phase = TouchPhase::Moved;
    }
}

void TouchInput::PointerUp(int fingerId, const glm::vec2& position) {
    Touch* t = Find(fingerId);
    if (!t) {
        return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void TouchInput::Attach(FrameLoop& loop) {
    if (m_loop) {
        m_loop->Remove(m_hook);
    }
    m_loop = &loop;
    // The smallest possible order puts the reset ahead of event sources in the same step.
    m_hook = loop.Add(
        FramePhase::Input, [this](const FrameTime&) { BeginFrame(); }, std::numeric_limits<int>::min());
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class FrameLoop;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger as this frame sees it; positions in window pixels, origin top left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};  // travel since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The touches of the current frame, built from raw pointer events. BeginFrame (first in the input
// step) drops the fingers lifted last frame and marks the others stationary; the pointer events of
// the frame then move, add and lift fingers.
class TouchInput {
public:
    TouchInput() = default;
    ~TouchInput();
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    void BeginFrame();
    void PointerDown(int fingerId, const glm::vec2& position);
    void PointerMove(int fingerId, const glm::vec2& position);
    void PointerUp(int fingerId, const glm::vec2& position);

    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    // index < TouchCount().
    const Touch& GetTouch(int index) const { return m_touches[static_cast<size_t>(index)]; }

    // Runs BeginFrame ahead of everything else in the input step.
    void Attach(FrameLoop& loop);

private:
    Touch* Find(int fingerId);
    std::vector<Touch> m_touches;
    FrameLoop* m_loop = nullptr;
    uint64_t m_hook = 0;
};

}  // namespace engine

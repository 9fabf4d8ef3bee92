#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase {
    Began,       // pressed this frame
    Moved,       // held and moved this frame
    Stationary,  // held without moving this frame
    Ended,       // released this frame; gone next frame
};

struct Touch {
    int id = 0;             // small and stable while the touch lasts; the lowest free number is reused
    glm::vec2 position{0};  // window units, origin top left
    glm::vec2 delta{0};     // movement this frame
    TouchPhase phase = TouchPhase::Began;
};

// The touches of one frame, in the order they began, and the wheel turned during it.
struct PointerState {
    std::vector<Touch> touches;
    glm::vec2 wheel{0};  // +y away from the user

    const Touch* Find(int id) const {
        for (const Touch& t : touches) {
            if (t.id == id) {
                return &t;
            }
        }
        return nullptr;
    }
};

}  // namespace engine

#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}  // namespace engine

namespace hall {

// The arrow of a drop-down field: each "play" of its animation controller turns it, a tenth of a
// second later, to point up while the list is open ("btnState" true) and down while it is closed.
// The upward picture is the child "up", shown over the downward one.
class DropArrow : public engine::Component {
public:
    static constexpr float kTurnSeconds = 0.1f;
    void Update(const engine::FrameTime& time) override;
    // A screen closing with its lists hides the arrow mid-turn: it ends the turn at once.
    void OnDisable() override;

private:
    void TakeTrigger();
    void FinishTurn();

    std::optional<bool> m_turningTo;
    float m_left = 0;
};

}  // namespace hall

#pragma once

#include "engine/scene/Component.h"

namespace hall {

// The arrow of a drop-down field: each "play" of its animation controller turns it to point up
// while the list is open ("btnState" true) and down while it is closed, over a tenth of a second.
class DropArrow : public engine::Component {
public:
    static constexpr float kTurnSeconds = 0.1f;
    void Update(const engine::FrameTime& time) override;
};

}  // namespace hall

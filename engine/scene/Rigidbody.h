#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Marks a node as a body for touch routing. There is no physics simulation: the flags are kept
// so that scene data and logic can state their intent.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool freezeRotation = false;
    bool useGravity = true;
};

}  // namespace engine

#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace engine {
class EntityManager;
class Node;
class SceneLoader;
}  // namespace engine

namespace hall {
class UserInfoCompoent;
}

namespace hall::app {

class AutomationChannel;

// The automation commands and queries of the hall: taps on entities, the shown entities, the
// camera, and the visit's state (never the token).
struct AutomationHall {
    engine::EntityManager& entities;
    engine::SceneLoader& scenes;
    UserInfoCompoent& user;
    // A press and release at a window point, as a finger would give them.
    std::function<void(glm::vec2)> tapAt;
    // The window's size in pixels, for the camera's screen points.
    std::function<glm::vec2()> viewport;

    void Register(AutomationChannel& channel);
};

}  // namespace hall::app

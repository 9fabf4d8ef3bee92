#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
};

// A camera on its node: it looks along the node's +z with +y up (a left-handed world, as the scene
// data is authored). Screen points are window pixels with the origin at the top left, for a
// viewport of the given size.
class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5;  // half the visible height, in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    glm::vec4 backgroundColor{0, 0, 0, 1};

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    Ray ScreenPointToRay(const glm::vec2& screen, const glm::vec2& viewport) const;
    // The point at distance depth in front of the camera (along its view axis) under the screen point.
    glm::vec3 ScreenToWorldPoint(const glm::vec2& screen, float depth, const glm::vec2& viewport) const;
    // Window pixels of a world point, and its depth along the view axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& viewport) const;
};

}  // namespace engine

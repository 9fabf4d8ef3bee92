#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Euler angles in degrees, applied z first, then x, then y (the usual order for a y-up scene).
glm::quat EulerToQuat(const glm::vec3& degrees);
// The inverse of EulerToQuat, each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace engine

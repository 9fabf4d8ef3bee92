#include "engine/render/DrawList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 DrawCamera::ViewMatrix() const {
    if (view) {
        return *view;
    }
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
    // The world looks along +Z; GL's eye space along -Z. Mirroring z keeps +X on the right.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 DrawCamera::ProjectionMatrix(float drawableAspect) const {
    if (projection) {
        return *projection;
    }
    const float a = aspect > 0 ? aspect : (drawableAspect > 0 ? drawableAspect : 1.0f);
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * a, h * a, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), a, nearClip, farClip);
}

}  // namespace engine

/*
 * Converts between window pixels, normalised coordinates and world space from the node's position
 * and rotation. The two methods that start from a pixel scale normalised coordinates by the
 * visible half height, which is fixed in orthographic mode and grows with depth in perspective.
 * WorldToScreenPoint undoes the same steps, so a change to one side must be mirrored in the other.
 */
#include "engine/scene/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Normalised device coordinates of a window pixel: x right, y up, both in [-1, 1].
glm::vec2 ToNdc(const glm::vec2& screen, const glm::vec2& viewport) {
    // A viewport without size counts as 1 pixel, which avoids a division by zero. At 800 x 600,
    // pixel (0, 0) gives (-1, 1) and (400, 300) gives (0, 0).
    const float w = viewport.x > 0 ? viewport.x : 1;
    const float h = viewport.y > 0 ? viewport.y : 1;
    return {2 * screen.x / w - 1, 1 - 2 * screen.y / h};
}

float Aspect(const glm::vec2& viewport) {
    return viewport.y > 0 ? viewport.x / viewport.y : 1;
}

}  // namespace

glm::mat4 Camera::ViewMatrix() const {
    const Node& node = GetNode();
    const glm::vec3 eye = node.Position();
    const glm::quat rot = node.Rotation();
    return glm::lookAtLH(eye, eye + rot * glm::vec3(0, 0, 1), rot * glm::vec3(0, 1, 0));
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen, const glm::vec2& viewport) const {
    const Node& node = GetNode();
    const glm::quat rot = node.Rotation();
    const glm::vec2 ndc = ToNdc(screen, viewport);
    const float aspect = Aspect(viewport);
    Ray ray;
    if (orthographic) {
        // Orthographic rays are parallel: the pixel shifts the origin across the near plane and
        // leaves the direction alone.
        ray.origin = node.Position() + rot * glm::vec3(ndc.x * orthographicSize * aspect,
                                                       ndc.y * orthographicSize, nearClipPlane);
        ray.direction = glm::normalize(rot * glm::vec3(0, 0, 1));
        return ray;
    }
    const float t = std::tan(glm::radians(fieldOfView) / 2);
    ray.origin = node.Position();
    // At depth 1 the half height is t, about 0.577 for 60 degrees, so the top centre pixel gives
    // (0, 0.577, 1) before normalising and rotation.
    ray.direction = glm::normalize(rot * glm::vec3(ndc.x * t * aspect, ndc.y * t, 1));
    return ray;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec2& screen, float depth, const glm::vec2& viewport) const {
    const Node& node = GetNode();
    const glm::quat rot = node.Rotation();
    const glm::vec2 ndc = ToNdc(screen, viewport);
    const float aspect = Aspect(viewport);
    if (orthographic) {
        return node.Position() +
               rot * glm::vec3(ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, depth);
    }
    const float t = std::tan(glm::radians(fieldOfView) / 2);
    return node.Position() + rot * glm::vec3(ndc.x * t * aspect * depth, ndc.y * t * depth, depth);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& viewport) const {
    const Node& node = GetNode();
    const glm::vec3 local = glm::inverse(node.Rotation()) * (world - node.Position());
    const float aspect = Aspect(viewport);
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {local.x / (orthographicSize * aspect), local.y / orthographicSize};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) / 2);
        // A point in the camera's own plane would divide by zero. Behind the camera z is negative
        // and the pixel comes out mirrored, so callers need the sign of the returned z.
        const float z = local.z != 0 ? local.z : 1e-6f;
        ndc = {local.x / (z * t * aspect), local.y / (z * t)};
    }
    return {(ndc.x + 1) / 2 * viewport.x, (1 - ndc.y) / 2 * viewport.y, local.z};
}

}  // namespace engine

#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A sphere around a mesh, in the mesh's own coordinates.
struct BoundingSphere {
    glm::vec3 center{0};
    float radius = 0;
};

// No vector grows under the model's linear part by more than this factor (a bound, tight when the
// model does not shear).
float LargestStretch(const glm::mat4& model);

// The six planes of what a view-projection matrix shows, for culling: a sphere wholly outside one
// plane cannot put a pixel on the screen. The test is conservative: a sphere near a corner may
// pass although it shows nothing, never the other way round.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // Whether the sphere, under the model matrix, may reach the screen.
    bool MayShow(const glm::mat4& model, const BoundingSphere& bounds) const;

private:
    std::array<glm::vec4, 6> m_planes;  // xyz the inward normal (unit length), w the offset
};

}  // namespace engine

/*
 * Checks, measures and frees meshes: the first two functions read only CPU data, while the last
 * calls OpenGL and needs the owning context current.
 */
#include "engine/render/GpuMesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

bool IndicesInRange(const MeshData& mesh) {
    const size_t count = mesh.positions.size();
    return std::all_of(mesh.indices.begin(), mesh.indices.end(), [count](uint32_t i) { return i < count; });
}

BoundingSphere BoundsOf(const MeshData& mesh) {
    if (mesh.positions.empty()) {
        return {};
    }
    glm::vec3 low = mesh.positions[0];
    glm::vec3 high = low;
    for (const glm::vec3& p : mesh.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Corners (0,0,0) and (2,0,0) give centre (1,0,0); the loop then widens the radius from 0 to
    // 1.
    BoundingSphere bounds{(low + high) * 0.5f, 0};
    for (const glm::vec3& p : mesh.positions) {
        bounds.radius = std::max(bounds.radius, glm::distance(bounds.center, p));
    }
    return bounds;
}

void Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    // Zeroed names make a second call harmless, since GL ignores name 0.
    gpu = {};
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An indexed triangle mesh on the CPU. Triangles wind counter-clockwise seen from the side their
// normals point to; positions, normals and uvs run in parallel (normals and uvs may be empty).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
};

}  // namespace engine

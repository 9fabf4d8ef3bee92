#pragma once

#include <cstdint>

#include <epoxy/gl.h>

#include "engine/render/Frustum.h"
#include "engine/render/MeshData.h"

namespace engine {

// A mesh in GPU buffers with its vertex array: attributes 0-2 position, normal, uv. The instance
// attributes 3-10 (model matrix, colour, normal matrix) either come per instance from the
// renderer's instance buffer, or, for a merged mesh, with every vertex from its own buffer.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    BoundingSphere bounds;
    bool merged = false;
};

inline constexpr GLuint kInstanceFirstLocation = 3;
inline constexpr GLuint kInstanceEndLocation = 11;

// An index past the vertices would make the GPU read outside the buffer: such a mesh is not drawn.
bool IndicesInRange(const MeshData& mesh);

// The sphere about the middle of the mesh's box; loose, but cheap and never too small.
BoundingSphere BoundsOf(const MeshData& mesh);

void Release(GpuMesh& gpu);

}  // namespace engine

/*
 * Merges the standing items into shared vertex buffers and keeps them until the item list differs
 * from the one last merged. Update compares the list with the snapshot in m_held; on a difference
 * Build releases everything, sorts the items into CPU-side builders by region and drawing state,
 * and uploads one buffer pair per builder. Snapshot and batches are filled and emptied together,
 * so the next comparison describes what is on the GPU. Building needs a current GL context.
 */
#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <map>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/PrimitiveMeshes.h"

namespace engine {
namespace {

// Per vertex: position, normal, uv, then the item's model matrix, colour and normal matrix.
constexpr int kFloatsPerVertex = 3 + 3 + 2 + 16 + 4 + 9;

// What items must share to be merged. The defaulted comparison goes member by member, so the map,
// and with it the batch list, is ordered by region first, then by state.
struct Key {
    int x, y, z;
    bool unlit;
    GLuint texture;
    bool mirrored;
    auto operator<=>(const Key&) const = default;
};

struct Builder {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    std::vector<BoundingSphere> spheres;  // the items', in world space
};

// Takes the middle of the box around all spheres, then the reach to the farthest one. Radius 1 at
// x = 0 and radius 3 at x = 10 span -1 to 13, giving centre 6 and radius 7. The list must not be
// empty.
BoundingSphere Enclosing(const std::vector<BoundingSphere>& spheres) {
    glm::vec3 low = spheres[0].center - spheres[0].radius;
    glm::vec3 high = spheres[0].center + spheres[0].radius;
    for (const BoundingSphere& s : spheres) {
        low = glm::min(low, s.center - s.radius);
        high = glm::max(high, s.center + s.radius);
    }
    BoundingSphere bounds{(low + high) * 0.5f, 0};
    for (const BoundingSphere& s : spheres) {
        bounds.radius = std::max(bounds.radius, glm::distance(bounds.center, s.center) + s.radius);
    }
    return bounds;
}

void Upload(GpuMesh& gpu, const Builder& b) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(float)),
                 b.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(uint32_t)),
                 b.indices.data(), GL_STATIC_DRAW);
    // Locations and widths as the instanced path has them: 3-6 the model's columns, 7 the colour,
    // 8-10 the normal matrix's columns.
    const GLint widths[] = {3, 3, 2, 4, 4, 4, 4, 4, 3, 3, 3};
    // Counted in floats: 0, 3, 6, 8, 12 and so on; the widths add up to the 37 of
    // kFloatsPerVertex.
    size_t offset = 0;
    for (GLuint location = 0; location < kInstanceEndLocation; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, widths[location], GL_FLOAT, GL_FALSE,
                              kFloatsPerVertex * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(widths[location]);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(b.indices.size());
    gpu.bounds = Enclosing(b.spheres);
    gpu.merged = true;
}

}  // namespace

StaticBatches::~StaticBatches() {
    ReleaseAll();
}

StaticBatches::Held StaticBatches::HeldOf(const MeshItem& item) {
    return {item.primitive, item.mesh,          item.meshVersion,     item.model,
            item.color,     item.texture.owner, item.texture.version, item.unlit};
}

bool StaticBatches::Update(const std::vector<const MeshItem*>& items, const TextureOf& textureOf) {
    // Lists of different length compare unequal too. Texture names are not compared, so one must
    // stay valid while its owner and version stay the same.
    const bool same =
        std::equal(items.begin(), items.end(), m_held.begin(), m_held.end(),
                   [](const MeshItem* item, const Held& held) { return HeldOf(*item) == held; });
    if (same) {
        return false;
    }
    Build(items, textureOf);
    return true;
}

// Built-in shapes are kept across rebuilds; each sits behind its own pointer, so a returned
// reference survives the vector growing.
const MeshData& StaticBatches::MeshOf(const MeshItem& item) {
    static const MeshData kNone;
    if (item.primitive == Primitive::Custom) {
        return item.mesh ? *item.mesh : kNone;
    }
    const auto index = static_cast<size_t>(item.primitive);
    if (m_primitives.size() <= index) {
        m_primitives.resize(index + 1);
    }
    if (!m_primitives[index]) {
        m_primitives[index] = std::make_unique<MeshData>(MakePrimitiveMesh(item.primitive));
    }
    return *m_primitives[index];
}

void StaticBatches::Build(const std::vector<const MeshItem*>& items, const TextureOf& textureOf) {
    ReleaseAll();
    std::map<Key, Builder> builders;
    for (const MeshItem* item : items) {
        // Recorded even for items skipped below; otherwise the snapshot would be shorter than the
        // list and every Update would build again.
        m_held.push_back(HeldOf(*item));
        const MeshData& mesh = MeshOf(*item);
        // Once shifted by base, an index out of range could reach another item's vertices.
        if (mesh.indices.empty() || !IndicesInRange(mesh)) {
            continue;
        }
        const BoundingSphere local = BoundsOf(mesh);
        const BoundingSphere world{glm::vec3(item->model * glm::vec4(local.center, 1)),
                                   local.radius * LargestStretch(item->model)};
        // Rounds down, so x = -3 falls in region -1 and x = 45 in region 2. Truncating would make
        // the cubes around zero twice as wide.
        const glm::ivec3 region(glm::floor(world.center / kRegionSize));
        Builder& b = builders[{region.x, region.y, region.z, item->unlit, textureOf(item->texture),
                               glm::determinant(glm::mat3(item->model)) < 0}];
        // Vertices already in the builder: after an item of 24, the next one's index 0 becomes 24.
        const auto base = static_cast<uint32_t>(b.vertices.size() / kFloatsPerVertex);
        // The same normal matrix the instanced path computes.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item->model));
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
            const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
            const glm::vec3& p = mesh.positions[i];
            b.vertices.insert(b.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
            const float* model = glm::value_ptr(item->model);
            b.vertices.insert(b.vertices.end(), model, model + 16);
            b.vertices.insert(b.vertices.end(), {item->color.r, item->color.g, item->color.b, item->color.a});
            const float* normals = glm::value_ptr(normalMatrix);
            b.vertices.insert(b.vertices.end(), normals, normals + 9);
        }
        for (uint32_t index : mesh.indices) {
            b.indices.push_back(base + index);
        }
        b.spheres.push_back(world);
    }
    for (const auto& [key, builder] : builders) {
        Batch batch;
        batch.unlit = key.unlit;
        batch.mirrored = key.mirrored;
        batch.texture = key.texture;
        batch.items = builder.spheres.size();
        Upload(batch.mesh, builder);
        m_batches.push_back(batch);
    }
}

void StaticBatches::ReleaseAll() {
    for (Batch& batch : m_batches) {
        Release(batch.mesh);
    }
    m_batches.clear();
    m_held.clear();
}

}  // namespace engine

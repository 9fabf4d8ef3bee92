#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/GpuMesh.h"

namespace engine {

// The opaque meshes of nodes that stand still, merged into one vertex buffer per drawing state
// (lit or not, texture, mirrored or not) and region of the scene, each drawn with one call and
// culled as a whole. Built when the standing items first come, kept while every one of them
// comes again unchanged, in the same order; any change (an item moved, recoloured, added,
// removed) builds them again, so a wrongly marked node is drawn right, only slower.
//
// Each vertex carries its item's model matrix, colour and normal matrix where the instanced path
// has them per instance: the same shader does the same arithmetic on the same numbers, so a merged
// item covers exactly the pixels it would alone. Positions baked into world space would differ in
// the last bits, and pictures with them.
class StaticBatches {
public:
    struct Batch {
        GpuMesh mesh;  // world-space bounds
        bool unlit = false;
        bool mirrored = false;  // the items' model matrices turn the winding over
        GLuint texture = 0;
        size_t items = 0;
    };
    // A region of the scene is a cube this many units wide.
    static constexpr float kRegionSize = 20;

    // Whether an item of this world radius is merged. Larger ones (floor, walls) are the
    // occluders the nearest-first order draws early; inside a merged mesh they would go in a fixed
    // order and cost hidden pixels shaded again.
    static bool Merges(float radius) { return radius <= kRegionSize / 2; }

    StaticBatches() = default;
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // The GPU texture of an item's picture.
    using TextureOf = std::function<GLuint(const TextureRef&)>;
    // Builds the batches again unless they hold exactly these items. Returns whether it built.
    bool Update(const std::vector<const MeshItem*>& items, const TextureOf& textureOf);

    const std::vector<Batch>& Batches() const { return m_batches; }

private:
    // What an item looked like when it was merged; the shared pointers keep its mesh and picture
    // from being freed and their addresses from being reused meanwhile.
    struct Held {
        Primitive primitive;
        std::shared_ptr<const MeshData> mesh;
        uint64_t meshVersion;
        glm::mat4 model;
        glm::vec4 color;
        std::shared_ptr<const void> texture;
        uint64_t textureVersion;
        bool unlit;
        bool operator==(const Held&) const = default;
    };
    static Held HeldOf(const MeshItem& item);
    const MeshData& MeshOf(const MeshItem& item);
    void Build(const std::vector<const MeshItem*>& items, const TextureOf& textureOf);
    void ReleaseAll();

    std::vector<Held> m_held;
    std::vector<Batch> m_batches;
    std::vector<std::unique_ptr<MeshData>> m_primitives;  // finest level, made on first use
};

}  // namespace engine

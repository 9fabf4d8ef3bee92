#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "engine/render/CanvasScale.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/LightChoice.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/StaticBatches.h"

namespace engine {

// Draws a DrawList with OpenGL ES 3.0 into the bound framebuffer: the 3D part with depth testing,
// opaque items first, then transparent ones from back to front, then the UI on top, blended and
// clipped, in canvas units scaled by `canvasScaler`.
//
// It lives inside one GL context: create it with that context current and destroy it before the
// context goes.
class GlRenderer {
public:
    // Nothing, with the reason in `error`, when no GLES 3 context is current or a shader fails.
    static std::unique_ptr<GlRenderer> Create(std::string* error = nullptr);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Ways to draw the same picture with less work, all on by default. The benchmarks turn them
    // off to measure what each one saves.
    struct Features {
        // Items whose bounding sphere lies wholly outside the view are not drawn.
        bool cull = true;
        // Opaque draw calls go nearest first, and so do the instances inside one, so that the
        // depth test rejects hidden pixels before they are shaded.
        bool frontToBack = true;
        // Round primitives that cover few pixels are drawn with fewer triangles; their outline
        // stays within about half a pixel of the finest one's.
        bool detailLevels = true;
        // Opaque items of standing nodes are merged into a few vertex buffers (StaticBatches).
        bool staticBatches = true;

        // Every saving off: each item as it comes, in state order.
        static Features None() { return {false, false, false, false}; }
    };
    Features features;
    // The quality step's bounds on lights and detail.
    QualitySteps quality;

    // What the last Draw did.
    struct Stats {
        size_t meshesDrawn = 0;
        size_t meshesCulled = 0;
        size_t meshDrawCalls = 0;
        size_t triangles = 0;
        size_t staticBatches = 0;  // merged draw calls among meshDrawCalls
        size_t lights = 0;
        bool staticRebuilt = false;
    };
    const Stats& LastStats() const { return m_stats; }

    void Draw(const DrawList& list, glm::ivec2 drawableSize);

    // GPU copies held for CPU textures and custom meshes that are still alive.
    size_t CachedTextureCount() const { return m_textures.Size(); }
    size_t CachedMeshCount() const { return m_meshes.Size(); }

    CanvasScale canvasScaler;

private:
    struct GpuTexture {
        GLuint id = 0;
        int width = 0;
        int height = 0;
        TextureFormat format = TextureFormat::Rgba8;
        uint64_t version = 0;
        bool mipmaps = false;
    };
    struct MeshUniforms {
        GLint viewProjection = -1;
        GLint ambient = -1;
        GLint lightCount = -1;
        GLint lightVector = -1;
        GLint lightColor = -1;
    };
    struct MeshProgram {
        std::unique_ptr<GlProgram> program;
        MeshUniforms uniforms;
    };
    // Per-instance attributes of an instanced mesh draw.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::mat3 normalMatrix;
    };
    // One mesh item, ready to draw; consecutive records with the same key share one draw call.
    struct DrawRecord {
        const MeshProgram* program;
        const GpuMesh* mesh;
        GLuint texture;
        bool clockwise;
        float depth;
        Instance instance;
        bool additive = false;
        bool SameBatch(const DrawRecord& o) const {
            return program == o.program && mesh == o.mesh && texture == o.texture &&
                   clockwise == o.clockwise && additive == o.additive;
        }
    };
    struct UiVertex {
        glm::vec2 position;
        glm::vec4 color;
        glm::vec2 uv;
        float textured;
    };

    GlRenderer() = default;
    bool Init(std::string* error);
    static void Upload(GpuMesh& gpu, const MeshData& mesh);
    // The item's mesh; a round primitive at the coarsest level that looks the same at this size.
    const GpuMesh* MeshFor(const MeshItem& item, const glm::mat4& view, const glm::mat4& projection,
                           glm::vec2 drawable);
    GLuint TextureFor(const TextureRef& ref);
    void DrawMeshes(const DrawList& list, glm::ivec2 drawableSize);
    void AddStaticBatches(const Frustum& frustum, const glm::mat4& view);
    void OrderOpaque();
    void DrawRecords(const std::vector<DrawRecord>& records, size_t firstInstance, const MeshProgram*& bound);
    // Blend function, winding and texture of a draw call.
    void DrawState(const std::vector<DrawRecord>& records, size_t begin, const DrawRecord& first);
    void SetLights(const DrawList& list, const glm::mat4& view, const Frustum& frustum);
    void DrawUi(const DrawList& list, glm::ivec2 drawableSize);

    MeshProgram m_lit;
    MeshProgram m_unlit;
    std::unique_ptr<GlProgram> m_ui;
    GLint m_uiDrawableSize = -1;
    // Per primitive, its detail levels (box and quad have only the first).
    std::array<std::array<GpuMesh, kDetailLevels>, 5> m_primitives{};
    GpuCache<GpuMesh> m_meshes;
    GpuCache<GpuTexture> m_textures;
    GLuint m_white = 0;
    GLuint m_uiVao = 0;
    GLuint m_uiVertices = 0;
    GLuint m_uiIndices = 0;
    size_t m_uiQuadCapacity = 0;
    std::vector<UiVertex> m_uiScratch;
    GLuint m_instanceBuffer = 0;
    Stats m_stats;
    std::vector<DrawRecord> m_opaque;
    std::vector<DrawRecord> m_ordered;
    std::vector<DrawRecord> m_transparent;
    std::vector<Instance> m_instances;
    std::vector<const MeshItem*> m_standing;
    StaticBatches m_static;
    LightChoice m_lightChoice;
};

}  // namespace engine

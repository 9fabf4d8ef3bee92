#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace engine {

class Camera;
class Font;
class Node;
class ParticleEmitter;
class Scene;
class SpriteRenderer;
class Text;
class TextMesh;

// Turns what the scenes hold into one frame's DrawList: the 3D pass from the active mesh, text and
// sprite renderers, the lights and the first active camera; the UI pass from the canvases in their
// sorting order, with group opacity multiplied down the tree and masks clipping their subtrees.
// UI world space is the event system's screen (pixels, y up); the UI items come out in those same
// units with y down, so the renderer's canvas scaler should take the screen size as its reference.
//
// Text glyphs, in the UI and in 3D, share one glyph atlas that grows as new characters appear. The
// atlas pixels stay valid until the next Collect, which is what the renderer needs.
class SceneDrawCollector {
public:
    // Resolves a mesh renderer's texture key; called once per key, misses are remembered too.
    using TextureResolver = std::function<std::shared_ptr<const Texture>(const std::string& key)>;

    SceneDrawCollector();
    ~SceneDrawCollector();
    SceneDrawCollector(const SceneDrawCollector&) = delete;
    SceneDrawCollector& operator=(const SceneDrawCollector&) = delete;

    void SetTextureResolver(TextureResolver resolver) { m_resolveTexture = std::move(resolver); }

    // Fills `out` (cleared first). `screenSize` is the UI world's size: the event system's screen.
    void Collect(const std::vector<const Scene*>& scenes, glm::vec2 screenSize, DrawList& out);

    const GlyphAtlas& Atlas() const { return *m_atlas; }
    // The camera the last Collect drew through; null when the scenes have none.
    const Camera* ActiveCamera() const { return m_camera; }

private:
    // A glyph quad of the UI pass, waiting for the atlas's final size to get its uvs.
    struct GlyphPatch {
        size_t index;  // into DrawList::ui
        AtlasGlyph glyph;
    };
    // A mesh the collector built (text and sprites in 3D), kept while its component draws.
    struct CachedMesh {
        std::shared_ptr<MeshData> mesh;
        uint64_t version = 0;
        size_t key = 0;                  // what the positions were built from
        uint32_t generation = ~0u;       // the atlas size the uvs were made for (text only)
        std::vector<AtlasGlyph> glyphs;  // text only: one per quad
        bool seen = false;
    };
    struct TextPatch {
        size_t index;  // into DrawList::meshes
        CachedMesh* cached;
    };
    struct UiLayer {
        int order;
        size_t sequence;
        const Node* root;
    };

    // `standing`: the node or one above it is marked static.
    void CollectScene(const Node& node, bool standing, DrawList& out);
    void CollectTextMesh(const Node& node, const TextMesh& text, DrawList& out);
    void CollectSprite(const Node& node, const SpriteRenderer& sprite, DrawList& out);
    // Camera-facing soft dots, once the camera is known.
    void CollectParticles(const glm::quat& facing, DrawList& out) const;
    void FindLayers(const Node& node, std::vector<UiLayer>& layers);
    void CollectUi(const Node& node, float alpha, std::optional<DrawRect> clip, bool layerRoot,
                   DrawList& out);
    std::optional<DrawRect> ScreenRect(const Node& node) const;
    void AddGraphic(const Node& node, float alpha, const std::optional<DrawRect>& clip, DrawList& out);
    void AddText(const Node& node, Text& text, float alpha, const std::optional<DrawRect>& clip,
                 DrawList& out);
    TextureRef ResolveTexture(const std::string& key);
    TextureRef AtlasRef() const;
    void FinishGlyphs(DrawList& out);

    std::shared_ptr<GlyphAtlas> m_atlas;
    TextureResolver m_resolveTexture;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> m_textures;
    std::unordered_map<const void*, CachedMesh> m_meshes;
    std::vector<GlyphPatch> m_glyphPatches;
    std::vector<TextPatch> m_textPatches;
    glm::vec2 m_screen{1920, 1080};
    const Camera* m_camera = nullptr;
    std::vector<const ParticleEmitter*> m_emitters;
    std::shared_ptr<const Texture> m_dot;  // a round spot, bright in the middle and fading out
    uint64_t m_nextMeshVersion = 1;
};

}  // namespace engine

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/TextureRef.h"

namespace engine {

// What one frame shows, independent of any graphics API: the scene collects it, a renderer draws it.
//
// World convention: +Y up; a camera with no rotation looks along +Z with +X to its right (a
// left-handed world, as the scene data is authored). Matrices are glm's column-major ones.

struct DrawCamera {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    bool orthographic = false;
    float orthographicSize = 5;  // half of the visible height, in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float aspect = 0;  // width / height; 0 takes the drawable's
    glm::vec4 clearColor{0, 0, 0, 1};
    // When set these replace the matrices derived from the fields above.
    std::optional<glm::mat4> view;
    std::optional<glm::mat4> projection;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float drawableAspect) const;
};

struct DrawLight {
    enum class Kind { Directional, Point };
    Kind kind = Kind::Directional;
    glm::vec3 position{0};          // point lights
    glm::vec3 direction{0, -1, 0};  // directional lights: the way the light travels
    glm::vec3 color{1};
    float intensity = 1;
    float range = 10;  // point lights reach no further
    // The scene's light this is, to know it again in the next frame; null when none.
    const void* source = nullptr;
};

enum class Primitive {
    Box,       // 1 x 1 x 1, centred
    Cylinder,  // diameter 1, height 2 along Y, centred
    Sphere,    // diameter 1
    Quad,      // 1 x 1 in the XY plane, facing -Z (towards a camera that has no rotation)
    Cone,      // base diameter 1 at y = -0.5, apex at y = 0.5
    Custom,    // MeshItem::mesh
};

struct MeshItem {
    Primitive primitive = Primitive::Box;
    // For Primitive::Custom; the GPU copy follows its lifetime, remade when meshVersion changes.
    std::shared_ptr<const MeshData> mesh;
    uint64_t meshVersion = 0;
    glm::mat4 model{1};
    glm::vec4 color{1};
    TextureRef texture;        // multiplies the colour when set
    bool transparent = false;  // blended, drawn after the opaque items from back to front
    bool unlit = false;        // colour (and texture) as they are, no lighting
    bool additive = false;     // transparent items only: adds its light (flames, glow) instead of covering
    // From a node that stands still while its scene is shown: an opaque one may be merged with
    // others (StaticBatches).
    bool isStatic = false;
};

struct DrawRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const DrawRect&) const = default;
};

// A UI quad in canvas units, origin at the top left, y down. With a texture the colour multiplies
// it; an Alpha8 texture (a glyph atlas page) gives coloured text.
struct UiItem {
    DrawRect rect;
    DrawRect uv{0, 0, 1, 1};  // texture coordinates, v = 0 at the top of the picture
    glm::vec4 color{1};
    TextureRef texture;
    std::optional<DrawRect> clip;  // canvas units; already intersected with any enclosing clip
};

struct DrawList {
    static constexpr size_t kMaxLights = 8;

    DrawCamera camera;
    glm::vec3 ambient{0.2f};
    std::vector<DrawLight> lights;  // of these the renderer lights with kMaxLights (LightChoice)
    std::vector<MeshItem> meshes;
    std::vector<UiItem> ui;  // in draw order: canvas sorting already applied

    void Clear() {
        lights.clear();
        meshes.clear();
        ui.clear();
    }
};

}  // namespace engine

/*
 * Draws a list of meshes, lights and interface quads with OpenGL ES 3.0. Create sets up the
 * programs, primitive meshes and interface buffers once; Draw then sweeps the GPU caches, clears,
 * draws the meshes and puts the interface on top. Mesh items become draw records, which are sorted
 * so that neighbours share state, written to one instance buffer and drawn in runs. Custom meshes
 * and textures are uploaded when an item first needs them and again when their version changes.
 * The record lists, caches and statistics are members shared by these steps, so the steps depend
 * on their order.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shaders.h"

namespace engine {
namespace {

// This makes a stride of 8 * 4 = 32 bytes, with the normal at float 3 and the uv at float 6; the
// attribute pointers in Upload must agree.
constexpr int kFloatsPerVertex = 8;  // position, normal, uv

// Half-open on both axes: x1 and y1 are the first column and row outside. Rows count from the top,
// and DrawUi flips them for GL.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
};

// Rounds the edges rather than the size, so rectangles that share an edge still share it in
// pixels. At scale 1.5, x = 3 and width = 5 give edges at 4.5 and 12, rounded to 5 and 12. The
// clamp makes a rectangle that lies wholly off the drawable empty.
PixelRect ToPixels(const DrawRect& rect, float scale, glm::ivec2 drawable) {
    auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
    return {std::clamp(px(rect.x), 0, drawable.x), std::clamp(px(rect.y), 0, drawable.y),
            std::clamp(px(rect.x + rect.width), 0, drawable.x),
            std::clamp(px(rect.y + rect.height), 0, drawable.y)};
}

// The radius on screen, in pixels, of a sphere given in eye space; infinite when it reaches the
// eye plane. Measured at its nearest point, so never too small in the middle of the view.
float PixelRadius(const glm::mat4& projection, glm::vec2 drawable, glm::vec3 eye, float radius) {
    // Clip-space w is this row times the eye-space point, plus projection[3][3]. Across the sphere
    // it changes by at most the radius times the row's length, so subtracting that gives the
    // smallest w. With a usual perspective row of (0, 0, -1), a sphere of radius 1 at z = -5 gives
    // 5 - 1 = 4.
    const glm::vec3 wRow(projection[0][3], projection[1][3], projection[2][3]);
    const float w = glm::dot(wRow, eye) + projection[3][3] - radius * glm::length(wRow);
    if (w <= 0) {
        return std::numeric_limits<float>::infinity();
    }
    // Clip space is 2 units wide across the drawable, hence the half. If projection[1][1] is 2,
    // the drawable has 1000 rows and the x axis gives no more, this is 1000, and the sphere with w
    // = 4 measures 1 * 1000 / 4 = 250 pixels.
    const float pixelsPerUnit = std::max(projection[0][0] * drawable.x, projection[1][1] * drawable.y) / 2;
    return radius * pixelsPerUnit / w;
}

}  // namespace

// Init does the work that can fail. A renderer that fails it is destroyed here, so a caller holds
// either a complete one or null.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(error)) {
        return nullptr;
    }
    return renderer;
}

bool GlRenderer::Init(std::string* error) {
    // epoxy gives the version as ten times the major number plus the minor one, so 30 means 3.0.
    // Desktop GL is refused whatever its version.
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        if (error) {
            *error = "an OpenGL ES 3.0 context is needed";
        }
        return false;
    }
    // Both mesh programs share one vertex shader and one set of uniforms. A uniform that a program
    // does not use gets location -1, and setting that location does nothing.
    auto meshProgram = [error](const char* fragment, MeshProgram& out) {
        out.program = GlProgram::Build(shaders::kMeshVertex, fragment, error);
        if (!out.program) {
            return false;
        }
        const GlProgram& p = *out.program;
        out.uniforms = {p.Uniform("uViewProjection"), p.Uniform("uAmbient"), p.Uniform("uLightCount"),
                        p.Uniform("uLightVector"), p.Uniform("uLightColor")};
        // glUniform1i writes to the program in use, so the program has to be bound first. The
        // value stays with the program: the sampler reads unit 0 from here on, and drawing only
        // has to bind textures there.
        glUseProgram(p.Id());
        glUniform1i(p.Uniform("uTexture"), 0);
        return true;
    };
    if (!meshProgram(shaders::kLitFragment, m_lit) || !meshProgram(shaders::kUnlitFragment, m_unlit)) {
        return false;
    }
    m_ui = GlProgram::Build(shaders::kUiVertex, shaders::kUiFragment, error);
    if (!m_ui) {
        return false;
    }
    glUseProgram(m_ui->Id());
    glUniform1i(m_ui->Uniform("uTexture"), 0);
    m_uiDrawableSize = m_ui->Uniform("uDrawableSize");
    glUseProgram(0);

    // Round primitives get a mesh for each detail level, the others only level 0. MeshFor must
    // therefore not ask for a higher level of a primitive that is not round.
    for (size_t i = 0; i < m_primitives.size(); ++i) {
        const auto primitive = static_cast<Primitive>(i);
        for (int level = 0; level < (IsRound(primitive) ? kDetailLevels : 1); ++level) {
            Upload(m_primitives[i][static_cast<size_t>(level)], MakePrimitiveMesh(primitive, level));
        }
    }

    // A single white texel is bound where an item has no texture, so plain and textured items can
    // use the same programs.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &m_uiVao);
    glGenBuffers(1, &m_uiVertices);
    glGenBuffers(1, &m_uiIndices);
    // The vertex array records the element buffer binding, and each glVertexAttribPointer records
    // the array buffer bound at that moment. Both buffers must be bound before the pointers are
    // set, and DrawUi later gets its indices by binding the vertex array alone.
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, textured)));
    glBindVertexArray(0);
    glGenBuffers(1, &m_instanceBuffer);
    return true;
}

// All of this is done with GL calls, so the renderer's context must be current when it is
// destroyed.
GlRenderer::~GlRenderer() {
    for (auto& levels : m_primitives) {
        for (GpuMesh& mesh : levels) {
            Release(mesh);
        }
    }
    m_meshes.Clear([](GpuMesh& mesh) { Release(mesh); });
    m_textures.Clear([](GpuTexture& texture) { glDeleteTextures(1, &texture.id); });
    glDeleteTextures(1, &m_white);
    glDeleteVertexArrays(1, &m_uiVao);
    glDeleteBuffers(1, &m_uiVertices);
    glDeleteBuffers(1, &m_uiIndices);
    glDeleteBuffers(1, &m_instanceBuffer);
}

// Fills the mesh's buffers, creating the GL objects on the first call and reusing their names when
// a changed mesh comes again. If an index is out of range, indexCount becomes 0 and MeshFor drops
// the item, because drawing it would fetch vertices beyond the buffer.
void GlRenderer::Upload(GpuMesh& gpu, const MeshData& mesh) {
    const size_t count = mesh.positions.size();
    const bool valid = IndicesInRange(mesh);
    if (!valid) {
        Log::Warning("mesh not drawn: an index points past its vertices");
    }
    std::vector<float> interleaved;
    interleaved.reserve(count * kFloatsPerVertex);
    for (size_t i = 0; i < count; ++i) {
        // Normals and uvs may be absent or shorter than the positions. The gaps are filled vertex
        // by vertex, so each vertex still takes exactly 8 floats.
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
        const glm::vec3& p = mesh.positions[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    // The vertex array comes first because the element buffer and the attributes are recorded in
    // it. It is unbound at the end so that a later element buffer binding does not alter this
    // mesh.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. Their
    // pointers depend on where a run starts in the instance buffer, so DrawRecords sets them
    // before each instanced draw.
    for (GLuint location = kInstanceFirstLocation; location < kInstanceEndLocation; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    gpu.bounds = BoundsOf(mesh);
}

// Finds the GPU mesh for an item and uploads a custom one that is new or has another version. Null
// means that there is nothing to draw. DrawMeshes keeps the pointer in its records while later
// calls may add cache entries, so the cache must leave existing entries at their address.
const GpuMesh* GlRenderer::MeshFor(const MeshItem& item, const glm::mat4& view, const glm::mat4& projection,
                                   glm::vec2 drawable) {
    if (item.primitive != Primitive::Custom) {
        const auto& levels = m_primitives[static_cast<size_t>(item.primitive)];
        if (!features.detailLevels || !IsRound(item.primitive)) {
            return &levels[0];
        }
        const BoundingSphere& bounds = levels[0].bounds;
        const float radius =
            PixelRadius(projection, drawable, glm::vec3(view * item.model * glm::vec4(bounds.center, 1)),
                        bounds.radius * LargestStretch(item.model));
        // Takes coarser levels as long as the outline error, a share of the radius, stays within
        // the tolerance in pixels. If levels 1 and 2 deviate by 0.01 and 0.04, a radius of 30
        // pixels gives errors of 0.3 and 1.2, and a tolerance of 0.5 picks level 1. The infinite
        // radius of a sphere at the eye plane fails the first test and keeps level 0.
        int level = 0;
        while (level + 1 < kDetailLevels &&
               OutlineDeviation(item.primitive, level + 1) * radius <= quality.outlineTolerancePixels) {
            ++level;
        }
        return &levels[static_cast<size_t>(level)];
    }
    if (!item.mesh) {
        return nullptr;
    }
    bool fresh = false;
    GpuMesh& gpu = m_meshes.Get(item.mesh, fresh);
    if (fresh || gpu.version != item.meshVersion) {
        Upload(gpu, *item.mesh);
        gpu.version = item.meshVersion;
    }
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

// Gives the GL texture for a reference: the cached one if shape and version agree, else one with
// new pixels. An upload changes the texture binding, so this has to be called before the texture
// for a draw is bound, as both DrawMeshes and DrawUi do.
GLuint GlRenderer::TextureFor(const TextureRef& ref) {
    if (!ref) {
        return m_white;
    }
    bool fresh = false;
    GpuTexture& gpu = m_textures.Get(ref.owner, fresh);
    const bool sameShape = !fresh && gpu.width == ref.width && gpu.height == ref.height &&
                           gpu.format == ref.format && gpu.mipmaps == ref.mipmaps;
    if (!fresh && sameShape && gpu.version == ref.version) {
        return gpu.id;
    }
    // Pixels given in the reference come first; otherwise its texture is asked for them. This
    // point is reached only when an upload is due, so an unchanged picture does not have to
    // produce its pixels again.
    const uint8_t* pixels = ref.pixels;
    if (pixels == nullptr && ref.texture != nullptr) {
        const auto decoded = ref.texture->Pixels();
        pixels = decoded.empty() ? nullptr : decoded.data();
    }
    if (pixels == nullptr) {
        // A picture whose bytes turned out damaged is drawn blank.
        return m_white;
    }
    if (fresh) {
        glGenTextures(1, &gpu.id);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows follow each other without padding. With GL's default alignment of 4, an Alpha8 row of 5
    // texels would be read as 8 bytes and each further row would be shifted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Alpha8 and mipmapped textures take the full path below even if their shape is unchanged; for
    // the latter that also builds the smaller levels anew.
    if (sameShape && ref.format == TextureFormat::Rgba8 && !ref.mipmaps) {
        // A video's next frame: new pixels into the storage it has, no reallocation.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, ref.width, ref.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        gpu.version = ref.version;
        return gpu.id;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (ref.format == TextureFormat::Alpha8) {
        // One channel read as white with that coverage, so the item's colour tints the glyphs.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ref.width, ref.height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ref.width, ref.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // Swizzles belong to the texture and outlast glTexImage2D. A texture that held Alpha8
        // before would keep reading as white unless the plain order is put back.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_GREEN);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_BLUE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ALPHA);
        if (ref.mipmaps) {
            // Pictures on hall models are seen small and slanted: mipmaps keep them from shimmering.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        } else {
            // GL's default minifying filter expects mipmaps. Without this line the texture would
            // be incomplete and could not be sampled properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
    }
    // The next call compares these values to choose between reuse, refill and full upload, so they
    // must describe what the storage holds now.
    gpu.mipmaps = ref.mipmaps;
    gpu.width = ref.width;
    gpu.height = ref.height;
    gpu.format = ref.format;
    gpu.version = ref.version;
    if (ref.texture != nullptr) {
        // The GPU holds the picture now; an encoded one need not keep its pixels as well.
        ref.texture->ReleasePixels();
    }
    return gpu.id;
}

// The caches are swept before any record is made, so an entry deleted here cannot be one that this
// frame draws. An empty drawable still gets its sweep but stops before DrawMeshes, which divides
// by the height.
void GlRenderer::Draw(const DrawList& list, glm::ivec2 drawableSize) {
    m_stats = {};
    m_textures.Sweep([](GpuTexture& texture) { glDeleteTextures(1, &texture.id); });
    m_meshes.Sweep([](GpuMesh& mesh) { Release(mesh); });
    if (drawableSize.x <= 0 || drawableSize.y <= 0) {
        return;
    }
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    // glClear obeys both the scissor test and the depth mask. With the mask off, the previous
    // frame's depth would stay and hide new items.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const glm::vec4& clear = list.camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMeshes(list, drawableSize);
    DrawUi(list, drawableSize);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Writes to the program in use, so DrawMeshes binds the lit one just before the call. Each light
// takes two vectors: a position with w = 1 or a direction with w = 0, then colour times intensity
// with the range in w. The arrays are sent whole, with zeros after the chosen lights, and the
// choice must not exceed kMaxLights.
void GlRenderer::SetLights(const DrawList& list, const glm::mat4& view, const Frustum& frustum) {
    std::array<glm::vec4, DrawList::kMaxLights> vectors{};
    std::array<glm::vec4, DrawList::kMaxLights> colors{};
    // The last column of the inverse view matrix is the eye's position in world space.
    const std::vector<DrawLight> lights =
        m_lightChoice.Choose(list.lights, glm::vec3(glm::inverse(view)[3]), frustum, quality.pointLights);
    const size_t count = lights.size();
    m_stats.lights = count;
    for (size_t i = 0; i < count; ++i) {
        const DrawLight& light = lights[i];
        vectors[i] = light.kind == DrawLight::Kind::Point ? glm::vec4(light.position, 1)
                                                          : glm::vec4(light.direction, 0);
        colors[i] = glm::vec4(light.color * light.intensity, light.range);
    }
    const MeshUniforms& u = m_lit.uniforms;
    glUniform3fv(u.ambient, 1, glm::value_ptr(list.ambient));
    glUniform1i(u.lightCount, static_cast<GLint>(count));
    glUniform4fv(u.lightVector, static_cast<GLsizei>(DrawList::kMaxLights), glm::value_ptr(vectors[0]));
    glUniform4fv(u.lightColor, static_cast<GLsizei>(DrawList::kMaxLights), glm::value_ptr(colors[0]));
}

// Turns visible items into records, orders them, uploads their instances and draws the opaque ones
// first. Those write depth, so a transparent item behind a wall is hidden, and one in front blends
// with what is already there.
void GlRenderer::DrawMeshes(const DrawList& list, glm::ivec2 drawableSize) {
    const glm::mat4 view = list.camera.ViewMatrix();
    const glm::mat4 projection =
        list.camera.ProjectionMatrix(static_cast<float>(drawableSize.x) / static_cast<float>(drawableSize.y));
    const glm::mat4 viewProjection = projection * view;

    m_opaque.clear();
    m_transparent.clear();
    m_standing.clear();
    const Frustum frustum(viewProjection);
    for (const MeshItem& item : list.meshes) {
        // This comes before the culling test because the bounds are stored with the GPU mesh.
        const GpuMesh* mesh = MeshFor(item, view, projection, glm::vec2(drawableSize));
        if (!mesh) {
            continue;
        }
        // Items that will be merged skip the culling below, since AddStaticBatches tests each
        // batch as a whole. Transparent ones are kept out because they must be sorted by depth one
        // by one.
        if (features.staticBatches && item.isStatic && !item.transparent &&
            StaticBatches::Merges(mesh->bounds.radius * LargestStretch(item.model))) {
            m_standing.push_back(&item);
            continue;
        }
        if (features.cull && !frustum.MayShow(item.model, mesh->bounds)) {
            ++m_stats.meshesCulled;
            continue;
        }
        // TextureFor runs only for items that passed the culling, which spares hidden ones an
        // upload. The inverse transpose keeps normals perpendicular to a surface under uneven
        // scale: with a scale of (2, 1, 1), a normal along (1, 1, 0) becomes (0.5, 1, 0).
        DrawRecord record{item.unlit ? &m_unlit : &m_lit,
                          mesh,
                          TextureFor(item.texture),
                          // A mirroring transform turns the winding over; the front must follow it.
                          glm::determinant(glm::mat3(view * item.model)) < 0,
                          // Eye space looks along -z: the farthest item has the smallest z.
                          (view * item.model[3]).z,
                          {item.model, item.color, glm::inverseTranspose(glm::mat3(item.model))},
                          item.transparent && item.additive};
        (item.transparent ? m_transparent : m_opaque).push_back(record);
    }
    // Counted before the batches join m_opaque, since AddStaticBatches adds their items itself: 10
    // records and a batch of 40 items make 50, not 51.
    m_stats.meshesDrawn = m_opaque.size() + m_transparent.size();
    if (features.staticBatches) {
        AddStaticBatches(frustum, view);
    }
    OrderOpaque();
    // Blending depends on order, so the farthest goes first. The sort is stable, and items at
    // equal depth keep their order in the list.
    std::stable_sort(m_transparent.begin(), m_transparent.end(),
                     [](const DrawRecord& a, const DrawRecord& b) { return a.depth < b.depth; });
    // A record's position in the two lists, taken one after the other, is its instance's position
    // in the buffer, so neither list may be reordered after this. A batch record also takes a
    // slot, although its draw does not read it, to keep the positions in step.
    m_instances.clear();
    for (const auto* records : {&m_opaque, &m_transparent}) {
        for (const DrawRecord& record : *records) {
            m_instances.push_back(record.instance);
        }
    }
    if (m_instances.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance)),
                 m_instances.data(), GL_STREAM_DRAW);

    for (const MeshProgram* p : {&m_lit, &m_unlit}) {
        glUseProgram(p->program->Id());
        glUniformMatrix4fv(p->uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
    // The loop leaves the unlit program in use, and SetLights needs the lit one. From here on,
    // bound names the program in use so that DrawRecords can skip needless switches.
    glUseProgram(m_lit.program->Id());
    SetLights(list, view, frustum);
    const MeshProgram* bound = &m_lit;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    DrawRecords(m_opaque, 0, bound);
    if (m_transparent.empty()) {
        return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against depth but do not write it, so they cannot hide
    // one another where they overlap.
    glDepthMask(GL_FALSE);
    DrawRecords(m_transparent, m_opaque.size(), bound);
    // The last run may have been additive, so normal blending is put back.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
}

// Has the standing items merged and adds each batch in view to m_opaque as a single record. A
// batch's bounds are already in world space, hence the identity matrix in the test. This must run
// before OrderOpaque, which sorts the batches in with the other records.
void GlRenderer::AddStaticBatches(const Frustum& frustum, const glm::mat4& view) {
    m_stats.staticRebuilt =
        m_static.Update(m_standing, [this](const TextureRef& texture) { return TextureFor(texture); });
    // A mirroring batch and a mirroring view each turn the winding over, and together they cancel
    // out. The != below therefore works as an exclusive or.
    const bool viewMirrors = glm::determinant(glm::mat3(view)) < 0;
    for (const StaticBatches::Batch& batch : m_static.Batches()) {
        const BoundingSphere& bounds = batch.mesh.bounds;
        if (features.cull && !frustum.MayShow(glm::mat4(1), bounds)) {
            m_stats.meshesCulled += batch.items;
            continue;
        }
        m_stats.meshesDrawn += batch.items;
        // Placed among the draw calls by its nearest possible point.
        const float nearest = (view * glm::vec4(bounds.center, 1)).z + bounds.radius;
        // A batch centred at z = -10 with radius 4 gets depth -6, the z of its near side.
        m_opaque.push_back({batch.unlit ? &m_unlit : &m_lit,
                            &batch.mesh,
                            batch.texture,
                            batch.mirrored != viewMirrors,
                            nearest,
                            {glm::mat4(1), glm::vec4(1), glm::mat3(1)}});
    }
}

// Sorts twice: first single records, so that those of one batch lie side by side, then the runs as
// blocks. Since a run stays in one piece, drawing near ones first adds no draw calls.
void GlRenderer::OrderOpaque() {
    // Opaque items can go in any order under the depth test: group them into few draw calls.
    const bool nearFirst = features.frontToBack;
    // Depth decides only between records of the same batch, so SameBatch has to agree with the
    // four keys compared here; otherwise the order would contradict itself.
    std::stable_sort(m_opaque.begin(), m_opaque.end(), [nearFirst](const DrawRecord& a, const DrawRecord& b) {
        // Eye space looks along -z: the nearest item has the largest z.
        return std::tie(a.program, a.mesh, a.texture, a.clockwise) <
                   std::tie(b.program, b.mesh, b.texture, b.clockwise) ||
               (nearFirst && a.SameBatch(b) && a.depth > b.depth);
    });
    if (!nearFirst) {
        return;
    }
    // Then whole draw calls by their nearest item.
    struct Group {
        size_t begin;
        size_t end;
    };
    std::vector<Group> groups;
    for (size_t begin = 0; begin < m_opaque.size();) {
        size_t end = begin + 1;
        while (end < m_opaque.size() && m_opaque[end].SameBatch(m_opaque[begin])) {
            ++end;
        }
        groups.push_back({begin, end});
        begin = end;
    }
    // The first sort left each group's nearest record at its start, so that one speaks for the
    // group. Groups that start at z = -9, -2 and -5 are drawn as -2, -5, -9.
    std::stable_sort(groups.begin(), groups.end(), [this](const Group& a, const Group& b) {
        return m_opaque[a.begin].depth > m_opaque[b.begin].depth;
    });
    m_ordered.clear();
    for (const Group& group : groups) {
        m_ordered.insert(m_ordered.end(), m_opaque.begin() + static_cast<std::ptrdiff_t>(group.begin),
                         m_opaque.begin() + static_cast<std::ptrdiff_t>(group.end));
    }
    // The swap leaves the old list's storage in m_ordered for the next frame to reuse.
    m_opaque.swap(m_ordered);
}

// Draws each run of neighbouring records of the same batch with one call. Only neighbours are
// joined, so the transparent order holds. firstInstance is where records[0] lies in the instance
// buffer, and bound carries the program in use from one call to the next. The instance buffer must
// be bound to GL_ARRAY_BUFFER, because the attribute pointers record that binding.
void GlRenderer::DrawRecords(const std::vector<DrawRecord>& records, size_t firstInstance,
                             const MeshProgram*& bound) {
    for (size_t begin = 0; begin < records.size();) {
        const DrawRecord& first = records[begin];
        size_t end = begin + 1;
        while (end < records.size() && records[end].SameBatch(first)) {
            ++end;
        }
        if (first.program != bound) {
            glUseProgram(first.program->program->Id());
            bound = first.program;
        }
        glBindVertexArray(first.mesh->vao);
        if (first.mesh->merged) {
            // Its items' matrices and colours come with its vertices.
            DrawState(records, begin, first);
            glDrawElements(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            ++m_stats.meshDrawCalls;
            ++m_stats.staticBatches;
            m_stats.triangles += static_cast<size_t>(first.mesh->indexCount) / 3;
            begin = end;
            continue;
        }
        // No base instance in GLES 3.0: the instance attributes point at the batch's first one.
        const size_t offset = (firstInstance + begin) * sizeof(Instance);
        // With firstInstance = 5 and begin = 2 the attributes start 7 instances into the buffer,
        // plus the field's place within an instance.
        auto at = [offset](size_t field) { return reinterpret_cast<const void*>(offset + field); };
        // A matrix takes one attribute location per column: the model has 3 to 6, the colour 7 and
        // the normal matrix 8 to 10. Upload must have enabled them all, and the shader must read
        // them from the same places.
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
        for (GLuint column = 0; column < 3; ++column) {
            glVertexAttribPointer(8 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  at(offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3)));
        }
        DrawState(records, begin, first);
        glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - begin));
        ++m_stats.meshDrawCalls;
        // 36 indices drawn for 10 instances count as 12 * 10 = 120 triangles.
        m_stats.triangles += static_cast<size_t>(first.mesh->indexCount) / 3 * (end - begin);
        begin = end;
    }
}

// Sets the state that can differ from run to run. Normal blending is put back only after an
// additive record, so the first run relies on the caller having set it. The test of begin also
// keeps the look back inside the list.
void GlRenderer::DrawState(const std::vector<DrawRecord>& records, size_t begin, const DrawRecord& first) {
    if (first.additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else if (begin > 0 && records[begin - 1].additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glFrontFace(first.clockwise ? GL_CW : GL_CCW);
    glBindTexture(GL_TEXTURE_2D, first.texture);
}

// Writes the quads to one vertex array in list order and cuts it into batches of neighbours with a
// common clip and texture. Later quads blend over earlier ones, so a quad may join only the last
// batch. Positions are scaled from canvas units to pixels here.
void GlRenderer::DrawUi(const DrawList& list, glm::ivec2 drawableSize) {
    if (list.ui.empty()) {
        return;
    }
    // A range of quads drawn by one call. Texture 0 means that no textured quad has joined yet,
    // and no clip means the whole drawable.
    struct Batch {
        GLuint texture;
        std::optional<PixelRect> clip;
        size_t firstQuad;
        size_t quadCount;
    };
    std::vector<Batch> batches;
    m_uiScratch.clear();
    const float scale = canvasScaler.ScaleFactor(glm::vec2(drawableSize));
    const PixelRect screen{0, 0, drawableSize.x, drawableSize.y};
    for (const UiItem& item : list.ui) {
        if (item.color.a <= 0 || item.rect.width <= 0 || item.rect.height <= 0) {
            continue;
        }
        std::optional<PixelRect> clip;
        if (item.clip) {
            clip = ToPixels(*item.clip, scale, drawableSize);
            if (clip->Empty()) {
                continue;
            }
            // A clip that covers the whole drawable changes nothing, and without it the quad can
            // join unclipped neighbours.
            if (*clip == screen) {
                clip.reset();
            }
        }
        // An untextured quad ignores the bound texture, so it can join a batch of any texture.
        const GLuint texture = item.texture ? TextureFor(item.texture) : 0;
        const float textured = texture ? 1.0f : 0.0f;
        // With equal clips, a plain quad, one with texture 7, another plain one and one with
        // texture 9 make two batches: the first three share a batch that takes on texture 7 from
        // its second quad, and 9 starts a new one.
        const bool joins = !batches.empty() && batches.back().clip == clip &&
                           (!texture || !batches.back().texture || batches.back().texture == texture);
        if (!joins) {
            batches.push_back({texture, clip, m_uiScratch.size() / 4, 0});
        } else if (texture) {
            batches.back().texture = texture;
        }
        ++batches.back().quadCount;
        const float x0 = item.rect.x * scale;
        const float y0 = item.rect.y * scale;
        const float x1 = (item.rect.x + item.rect.width) * scale;
        const float y1 = (item.rect.y + item.rect.height) * scale;
        const float u0 = item.uv.x;
        const float v0 = item.uv.y;
        const float u1 = item.uv.x + item.uv.width;
        const float v1 = item.uv.y + item.uv.height;
        // The corners go round the quad from x0, y0, and the index pattern below relies on this
        // order.
        m_uiScratch.insert(m_uiScratch.end(), {UiVertex{{x0, y0}, item.color, {u0, v0}, textured},
                                               UiVertex{{x1, y0}, item.color, {u1, v0}, textured},
                                               UiVertex{{x1, y1}, item.color, {u1, v1}, textured},
                                               UiVertex{{x0, y1}, item.color, {u0, v1}, textured}});
    }
    if (batches.empty()) {
        return;
    }
    const size_t quads = m_uiScratch.size() / 4;
    glBindVertexArray(m_uiVao);
    // The index pattern does not depend on the quads, so it is rebuilt only when it is too short.
    // Doubling makes that rare: a capacity of 100 grows to 200 for 120 quads. The upload goes to
    // the element buffer recorded in m_uiVao, which must be bound by now.
    if (quads > m_uiQuadCapacity) {
        m_uiQuadCapacity = std::max(quads, m_uiQuadCapacity * 2);
        std::vector<uint32_t> indices;
        indices.reserve(m_uiQuadCapacity * 6);
        for (uint32_t q = 0; q < m_uiQuadCapacity; ++q) {
            const uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uiScratch.size() * sizeof(UiVertex)),
                 m_uiScratch.data(), GL_STREAM_DRAW);

    glUseProgram(m_ui->Id());
    glUniform2f(m_uiDrawableSize, static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
    // The interface is laid over the scene in list order, so neither the depth nor the winding
    // left from the meshes may reject a quad.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches) {
        if (batch.clip) {
            // GL's scissor box counts rows from the bottom.
            glEnable(GL_SCISSOR_TEST);
            // On 600 rows, a clip from y = 100 to 250 starts at 600 - 250 = 350 and is 150 high.
            glScissor(batch.clip->x0, drawableSize.y - batch.clip->y1, batch.clip->x1 - batch.clip->x0,
                      batch.clip->y1 - batch.clip->y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture : m_white);
        // The offset is in bytes: at 6 indices of 4 bytes for each quad, quad 10 starts at byte
        // 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace engine

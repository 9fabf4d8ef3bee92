/*
 * Turns the node trees of one or more scenes into a single DrawList. Collect walks each tree for
 * what stands in the scene and for its canvases, then draws the canvases in sorting order.
 * Particles wait until the camera is known, since they turn with it. Text takes glyphs from a
 * shared atlas while the walk goes on, so its items are noted as patches and get their uvs and
 * texture in FinishGlyphs at the end. Meshes of scene text and sprites are kept between frames by
 * component address and dropped after a frame without them.
 */
#include "engine/render/SceneDrawCollector.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"

namespace engine {
namespace {

// Glyphs of text standing in the scene are rasterised at this size and scaled to the line height.
constexpr int kSceneTextPixels = 48;

// Mixes one more value into the seed. The earlier seed is shifted in too, so the order of the
// calls counts: swapping a width and a height gives another key.
template <typename T>
void HashIn(size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

Primitive ToPrimitive(MeshPrimitive p) {
    switch (p) {
        case MeshPrimitive::Box:
            return Primitive::Box;
        case MeshPrimitive::Cylinder:
            return Primitive::Cylinder;
        case MeshPrimitive::Sphere:
            return Primitive::Sphere;
        case MeshPrimitive::Quad:
            return Primitive::Quad;
        case MeshPrimitive::Cone:
            return Primitive::Cone;
    }
    return Primitive::Box;
}

glm::vec4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// A quad facing -z, wound as the built-in quad is (counter-clockwise about its normal by the right-hand
// rule); uv (u0, v0) is the picture's top left.
void AddQuad(MeshData& mesh, glm::vec2 min, glm::vec2 max, glm::vec4 uv) {
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    const glm::vec3 normal(0, 0, -1);
    mesh.positions.insert(mesh.positions.end(),
                          {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}});
    mesh.normals.insert(mesh.normals.end(), 4, normal);
    // uv holds the two edges (u0, v0, u1, v1), not a size. The corners go bottom left, bottom
    // right, top right, top left, and the bottom ones take v1 because v runs down the picture.
    // FinishGlyphs rewrites uvs in this same order.
    mesh.uvs.insert(mesh.uvs.end(), {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

std::optional<DrawRect> Intersect(const std::optional<DrawRect>& a, const DrawRect& b) {
    // No rectangle means no clipping so far, so b alone decides.
    if (!a) {
        return b;
    }
    const float x0 = std::max(a->x, b.x);
    const float y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width);
    const float y1 = std::min(a->y + a->height, b.y + b.height);
    // Rectangles that do not meet give size 0, not an empty optional, which would mean unclipped.
    // From 0 to 10 against 20 to 25, x0 is 20 and x1 is 10, so the width becomes 0.
    return DrawRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The nine pieces of a sliced sprite over whole's rectangle: a sprite pixel of border is a layout
// unit, scale the screen pixels of one unit; borders shrink alike where two do not fit.
void AddSliced(const UiItem& whole, const Sprite& sprite, glm::vec2 scale, std::vector<UiItem>& out) {
    // The caller must have checked that the sprite has a texture and that its width and height are
    // above 0, as both are divisors below.
    const float tw = static_cast<float>(sprite.texture->Width());
    const float th = static_cast<float>(sprite.texture->Height());
    // Borders of 30 and 10 in a room of 20 get k = 0.5 and become 15 and 5, which leaves nothing
    // for the middle. Two zero borders never reach the division.
    const auto fit = [](float a, float b, float room) {
        const float k = a + b > room ? room / (a + b) : 1.0f;
        return glm::vec2(a * k, b * k);
    };
    const glm::vec2 lr = fit(sprite.border.x * scale.x, sprite.border.z * scale.x, whole.rect.width);
    const glm::vec2 tb = fit(sprite.border.y * scale.y, sprite.border.w * scale.y, whole.rect.height);
    const DrawRect& r = whole.rect;
    const glm::vec4& s = sprite.rect;
    // Four lines along each axis bound three columns and three rows. Only the screen lines use the
    // shrunken borders; the picture lines keep the full ones, so a squeezed corner still shows its
    // whole part of the picture.
    const float xs[] = {r.x, r.x + lr.x, r.x + r.width - lr.y, r.x + r.width};
    const float ys[] = {r.y, r.y + tb.x, r.y + r.height - tb.y, r.y + r.height};
    const float us[] = {s.x / tw, (s.x + sprite.border.x) / tw, (s.x + s.z - sprite.border.z) / tw,
                        (s.x + s.z) / tw};
    const float vs[] = {s.y / th, (s.y + sprite.border.y) / th, (s.y + s.w - sprite.border.w) / th,
                        (s.y + s.w) / th};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Copying the whole item carries its texture, colour and clip to each piece; just the
            // rectangle and uv differ.
            UiItem piece = whole;
            piece.rect = {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A border of 0 or a middle with no room left makes an empty piece.
            if (piece.rect.width <= 0 || piece.rect.height <= 0) {
                continue;
            }
            piece.uv = {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            out.push_back(std::move(piece));
        }
    }
}

// True for a node with an enabled mask, or for the viewport of an enabled ScrollRect on the node
// itself or on its direct parent. Ancestors further up are not asked.
bool Clips(const Node& node) {
    if (auto* mask = node.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        return true;
    }
    // A scroll view shows its content only through its viewport.
    for (const Node* owner : {&node, static_cast<const Node*>(node.Parent())}) {
        if (owner == nullptr) {
            continue;
        }
        auto* scroll = owner->GetComponent<ScrollRect>();
        if (scroll && scroll->Enabled() && scroll->Viewport() == node.Rect()) {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// A white picture whose alpha fades from the middle to 0 at the circle that touches its sides.
// Being white, it leaves the colour to the particle that uses it.
std::shared_ptr<const Texture> SoftDot() {
    constexpr int kSize = 32;
    std::vector<uint8_t> pixels(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Maps pixel centres to -1..1 evenly about the middle: column 0 gives -0.96875 and
            // column 31 gives 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            // Corners lie further than 1 from the middle. Without the lower bound their negative
            // fall would turn positive when squared and light the corners up again.
            const float fall = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            pixels[static_cast<size_t>((y * kSize + x) * 4 + 3)] = static_cast<uint8_t>(255 * fall * fall);
        }
    }
    return std::make_shared<Texture>(kSize, kSize, std::move(pixels));
}

}  // namespace

SceneDrawCollector::SceneDrawCollector() : m_atlas(std::make_shared<GlyphAtlas>()), m_dot(SoftDot()) {}

SceneDrawCollector::~SceneDrawCollector() = default;

void SceneDrawCollector::Collect(const std::vector<const Scene*>& scenes, glm::vec2 screenSize,
                                 DrawList& out) {
    // Everything noted for the last frame goes first: the patches hold indices into the old lists,
    // and emitters and camera are plain pointers to components that may be gone by now.
    out.Clear();
    out.camera = DrawCamera{};
    m_screen = screenSize;
    m_camera = nullptr;
    m_emitters.clear();
    m_glyphPatches.clear();
    m_textPatches.clear();
    // Each mesh has to be seen again in this frame to survive the clean-up at the end.
    for (auto& [key, cached] : m_meshes) {
        cached.seen = false;
    }
    std::vector<UiLayer> layers;
    for (const Scene* scene : scenes) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            // Asking ActiveSelf is enough on the way down, because an inactive node ends the walk
            // and nothing below it is reached.
            if (const Node* root = scene->Root(i); root && !root->IsDestroyed() && root->ActiveSelf()) {
                CollectScene(*root, false, out);
                FindLayers(*root, layers);
            }
        }
    }
    // Without an enabled camera in the scenes the default DrawCamera set above stays.
    if (m_camera) {
        const Node& node = m_camera->GetNode();
        out.camera.position = node.Position();
        out.camera.rotation = node.Rotation();
        out.camera.orthographic = m_camera->orthographic;
        out.camera.orthographicSize = m_camera->orthographicSize;
        out.camera.fieldOfView = m_camera->fieldOfView;
        out.camera.nearClip = m_camera->nearClipPlane;
        out.camera.farClip = m_camera->farClipPlane;
        out.camera.clearColor = m_camera->backgroundColor;
    }
    // Has to follow the camera copy: the particle quads take their rotation from it.
    CollectParticles(out.camera.rotation, out);
    // Higher orders on top; equal orders keep the order the tree has them in.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const UiLayer& a, const UiLayer& b) { return a.order < b.order; });
    for (const UiLayer& layer : layers) {
        const Node* parent = layer.root->Parent();
        // A nested canvas drawn as its own layer is not reached through its parent, so the fade of
        // the groups above is fetched here. Its clip starts empty, so masks above it do not cut
        // it.
        const float alpha = parent ? CanvasGroup::EffectiveAlpha(*parent) : 1.0f;
        CollectUi(*layer.root, alpha, std::nullopt, true, out);
    }
    // The patches name items by index, so nothing may be removed from or reordered in out.ui and
    // out.meshes before this has run.
    FinishGlyphs(out);
    // Drops the meshes of components that are gone, hidden or disabled, so the map does not grow
    // with all that was ever shown.
    std::erase_if(m_meshes, [](const auto& entry) { return !entry.second.seen; });
}

void SceneDrawCollector::CollectScene(const Node& node, bool standing, DrawList& out) {
    // The whole branch ends here, so meshes, lights and cameras below a canvas are not collected.
    if (node.GetComponent<Canvas>()) {
        return;  // the UI pass draws it
    }
    // One static node makes everything below it static.
    standing = standing || node.IsStatic();
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        const Component* c = component.get();
        if (auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            MeshItem item;
            item.primitive = ToPrimitive(mesh->primitive);
            item.model = node.WorldMatrix();
            item.color = mesh->color;
            // A texture set directly wins over the key, which is then not looked up.
            item.texture =
                mesh->texture ? TextureRef::FromTexture(mesh->texture) : ResolveTexture(mesh->textureKey);
            // A colour with alpha below 1 makes the mesh transparent even when its flag is off.
            item.transparent = mesh->transparent || mesh->color.a < 1;
            item.unlit = mesh->unlit;
            item.isStatic = standing;
            out.meshes.push_back(std::move(item));
        } else if (auto* text = dynamic_cast<const TextMesh*>(c)) {
            CollectTextMesh(node, *text, out);
        } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
            CollectSprite(node, *sprite, out);
        } else if (auto* emitter = dynamic_cast<const ParticleEmitter*>(c)) {
            // Only noted here, as the camera may come later in the walk.
            m_emitters.push_back(emitter);
        } else if (auto* light = dynamic_cast<const Light*>(c)) {
            DrawLight l;
            l.kind =
                light->kind == Light::Kind::Point ? DrawLight::Kind::Point : DrawLight::Kind::Directional;
            l.position = node.Position();
            // A light shines along its node's own +z axis.
            l.direction = node.Rotation() * glm::vec3(0, 0, 1);
            l.color = light->color;
            l.intensity = light->intensity;
            l.range = light->range;
            // A plain pointer to the component, good only as long as the light lives.
            l.source = light;
            // The first enabled camera in tree order is kept and later ones are passed over.
            out.lights.push_back(l);
        } else if (auto* camera = dynamic_cast<const Camera*>(c); camera && !m_camera) {
            m_camera = camera;
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        if (const Node* child = node.Child(i); child && child->ActiveSelf() && !child->IsDestroyed()) {
            CollectScene(*child, standing, out);
        }
    }
}

void SceneDrawCollector::CollectTextMesh(const Node& node, const TextMesh& text, DrawList& out) {
    const auto& font = Text::DefaultFont();
    if (!font || text.text.empty()) {
        return;
    }
    // The key covers what shapes the mesh. Colour and node position go into the item instead, so a
    // text can move or fade without a new layout.
    size_t key = 0;
    HashIn(key, text.text);
    HashIn(key, text.characterSize);
    HashIn(key, text.lineSpacing);
    HashIn(key, font->Id());
    CachedMesh& cached = m_meshes[&text];
    cached.seen = true;
    // When the key is unchanged, the mesh and its atlas slots are used again, and FinishGlyphs
    // refreshes the uvs if need be.
    if (!cached.mesh || cached.key != key) {
        TextSettings settings;
        settings.fontSize = kSceneTextPixels;
        settings.lineSpacing = text.lineSpacing;
        settings.horizontalAlign = HorizontalAlign::Center;
        settings.horizontalOverflow = HorizontalOverflow::Overflow;
        const LayoutResult layout = TextLayout::Layout(*font, text.text, settings);
        const float lineHeight = font->Line(kSceneTextPixels).lineHeight;
        // Brings layout pixels to scene units: with a line height of 60 pixels and a characterSize
        // of 0.3, a pixel is 0.005 units.
        const float scale = lineHeight > 0 ? text.characterSize / lineHeight : 0;
        // Centred on the node: the middle of all the lines' cells goes to the origin.
        TextRect bounds;
        // The bounds start from the first cell; a union with the default rectangle would take that
        // one in as well and shift the centre.
        bool first = true;
        for (const auto& glyph : layout.glyphs) {
            bounds = first ? glyph.cell : bounds.Union(glyph.cell);
            first = false;
        }
        const glm::vec2 centre(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        auto mesh = std::make_shared<MeshData>();
        cached.glyphs.clear();
        for (const auto& glyph : layout.glyphs) {
            // Glyphs without ink, such as spaces, need no quad. Each skip leaves out both quad and
            // slot, so slot i belongs to the vertices from i * 4 on.
            if (glyph.ink.width <= 0 || glyph.ink.height <= 0) {
                continue;
            }
            auto slot = m_atlas->Get(*font, glyph.code, glyph.pixelSize, glyph.bold);
            if (!slot) {
                continue;
            }
            // Layout space grows downwards; the scene's y grows upwards.
            const glm::vec2 min((glyph.ink.x - centre.x) * scale, (centre.y - glyph.ink.Bottom()) * scale);
            // With the centre at y 30, ink from 10 to 25 and a scale of 0.01, the quad reaches
            // from 0.05 up to 0.2.
            const glm::vec2 max((glyph.ink.Right() - centre.x) * scale, (centre.y - glyph.ink.y) * scale);
            // These uvs are placeholders until FinishGlyphs knows where the glyph lies in the
            // finished atlas.
            AddQuad(*mesh, min, max, glm::vec4(0, 0, 1, 1));
            cached.glyphs.push_back(*slot);
        }
        cached.mesh = std::move(mesh);
        cached.key = key;
        // Marks the uvs as not yet filled, so that FinishGlyphs writes them and gives the mesh a
        // new version.
        cached.generation = ~0u;
    }
    // Text made of spaces alone ends here, after its entry is stored, so it is not laid out again
    // each frame.
    if (cached.glyphs.empty()) {
        return;
    }
    MeshItem item;
    item.primitive = Primitive::Custom;
    item.mesh = cached.mesh;
    item.model = node.WorldMatrix();
    item.color = text.color;
    item.transparent = true;
    item.unlit = true;
    // The index is taken before the item is added, so it is the item's own. The pointer is used in
    // FinishGlyphs, so cached entries must stay where they are while others are added.
    m_textPatches.push_back({out.meshes.size(), &cached});
    out.meshes.push_back(std::move(item));
}

void SceneDrawCollector::CollectSprite(const Node& node, const SpriteRenderer& sprite, DrawList& out) {
    if (!sprite.sprite || !sprite.sprite->texture) {
        return;
    }
    const Texture& texture = *sprite.sprite->texture;
    // The size divides the uvs below.
    if (texture.Width() <= 0 || texture.Height() <= 0) {
        return;
    }
    const glm::vec4 rect = sprite.sprite->rect;
    // The texture itself is not part of the key, only its size: another picture of the same size
    // can use the same quad, since the item names the texture anew each frame.
    size_t key = 0;
    for (float v : {rect.x, rect.y, rect.z, rect.w, sprite.size.x, sprite.size.y}) {
        HashIn(key, v);
    }
    HashIn(key, texture.Width());
    HashIn(key, texture.Height());
    CachedMesh& cached = m_meshes[&sprite];
    cached.seen = true;
    if (!cached.mesh || cached.key != key) {
        const float w = static_cast<float>(texture.Width());
        const float h = static_cast<float>(texture.Height());
        // A sprite without a region is the whole picture.
        const glm::vec4 uv =
            rect.z > 0 && rect.w > 0
                ? glm::vec4(rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h)
                : glm::vec4(0, 0, 1, 1);
        auto mesh = std::make_shared<MeshData>();
        // The quad is centred on the node: a size of (2, 1) reaches from -1 to 1 across and from
        // -0.5 to 0.5 up.
        AddQuad(*mesh, -sprite.size / 2.0f, sprite.size / 2.0f, uv);
        cached.mesh = std::move(mesh);
        cached.key = key;
        // Unlike a text's, these uvs are final at once, so the version is given here.
        cached.version = m_nextMeshVersion++;
    }
    MeshItem item;
    item.primitive = Primitive::Custom;
    item.mesh = cached.mesh;
    item.meshVersion = cached.version;
    item.model = node.WorldMatrix();
    item.color = sprite.color;
    item.texture = TextureRef::FromTexture(sprite.sprite->texture);
    item.transparent = true;
    item.unlit = sprite.unlit;
    out.meshes.push_back(std::move(item));
}

void SceneDrawCollector::CollectParticles(const glm::quat& facing, DrawList& out) const {
    // All particles share the camera's rotation, so it is made into a matrix once.
    const glm::mat4 turn = glm::mat4_cast(facing);
    for (const ParticleEmitter* emitter : m_emitters) {
        const ParticleSystem& system = emitter->system;
        for (const Particle& p : system.Particles()) {
            MeshItem item;
            item.primitive = Primitive::Quad;
            // Read from the right: the quad is scaled and turned about its own middle, then moved
            // into place. The emitter's node matrix is left out because particles are already in
            // world space.
            item.model =
                glm::scale(glm::translate(glm::mat4(1), p.position) * turn, glm::vec3(system.SizeOf(p)));
            item.color = system.ColorOf(p);
            item.texture = TextureRef::FromTexture(m_dot);
            item.transparent = true;
            item.unlit = true;
            item.additive = system.settings.additive;
            out.meshes.push_back(std::move(item));
        }
    }
}

void SceneDrawCollector::FindLayers(const Node& node, std::vector<UiLayer>& layers) {
    // A nested canvas without sorting of its own is no layer; CollectUi draws it along with the
    // canvas around it.
    if (auto* canvas = node.GetComponent<Canvas>();
        canvas && canvas->Enabled() && (canvas->IsRootCanvas() || canvas->OverrideSorting())) {
        layers.push_back({canvas->EffectiveSortingOrder(), layers.size(), &node});
    }
    // The search goes on below a canvas too, even a disabled one, as a nested canvas may override
    // its sorting.
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        if (const Node* child = node.Child(i); child && child->ActiveSelf() && !child->IsDestroyed()) {
            FindLayers(*child, layers);
        }
    }
}

std::optional<DrawRect> SceneDrawCollector::ScreenRect(const Node& node) const {
    const RectTransform* rect = node.Rect();
    if (!rect) {
        return std::nullopt;
    }
    const UIRect world = rect->WorldRect();
    // World y grows upwards and the draw list's downwards, so the upper edge becomes y: on a
    // screen 720 high, a rectangle whose top is at 700 starts at 20.
    return DrawRect{world.min.x, m_screen.y - world.max().y, world.size.x, world.size.y};
}

void SceneDrawCollector::CollectUi(const Node& node, float alpha, std::optional<DrawRect> clip,
                                   bool layerRoot, DrawList& out) {
    // A layer's own canvas may override sorting as well; without this test it would return at once
    // and never be drawn.
    if (!layerRoot) {
        if (auto* canvas = node.GetComponent<Canvas>(); canvas && canvas->OverrideSorting()) {
            return;  // drawn as a layer of its own
        }
    }
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Under a fade of 0.5 a group of 0.8 gives 0.4, or 0.8 when it ignores the groups above.
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0) {
        return;  // nothing below shows, and nothing below may ignore this group's fade here
    }
    // Done before the node's own graphic is added, so a mask also cuts the graphic on its own
    // node. A node without a RectTransform has no screen rectangle and leaves the clip as it was.
    if (Clips(node)) {
        if (auto rect = ScreenRect(node)) {
            clip = Intersect(clip, *rect);
        }
    }
    // An empty clip hides the whole branch, while an absent one limits nothing.
    if (clip && (clip->width <= 0 || clip->height <= 0)) {
        return;
    }
    // The parent goes into the list before its children and earlier siblings before later ones.
    // Alpha and clip are passed by value, so one branch cannot change them for the next.
    AddGraphic(node, alpha, clip, out);
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        if (const Node* child = node.Child(i); child && child->ActiveSelf() && !child->IsDestroyed()) {
            CollectUi(*child, alpha, clip, false, out);
        }
    }
}

void SceneDrawCollector::AddGraphic(const Node& node, float alpha, const std::optional<DrawRect>& clip,
                                    DrawList& out) {
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        Component* c = component.get();
        // Text adds an item for each glyph, so it leaves the one-rectangle path below.
        if (auto* text = dynamic_cast<Text*>(c)) {
            AddText(node, *text, alpha, clip, out);
            continue;
        }
        const auto* graphic = dynamic_cast<const Graphic*>(c);
        auto rect = graphic ? ScreenRect(node) : std::nullopt;
        if (!rect) {
            continue;
        }
        UiItem item;
        item.rect = *rect;
        item.color = ToVec(graphic->GetColor());
        item.color.a *= alpha;
        item.clip = clip;
        if (auto* image = dynamic_cast<const Image*>(c)) {
            if (const auto& sprite = image->GetSprite(); sprite && sprite->texture) {
                const float w = static_cast<float>(sprite->texture->Width());
                const float h = static_cast<float>(sprite->texture->Height());
                item.texture = TextureRef::FromTexture(sprite->texture);
                // A sprite without a region keeps the item's default uv.
                if (sprite->width() > 0 && sprite->height() > 0 && w > 0 && h > 0) {
                    item.uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->width() / w,
                               sprite->height() / h};
                }
                // Keeping the aspect wins over slicing: such an image is drawn in one piece
                // further down.
                if (sprite->Sliced() && !image->PreserveAspect() && w > 0 && h > 0) {
                    if (item.color.a > 0) {
                        // Screen pixels per layout unit: a rectangle 200 pixels wide from a local
                        // width of 100 gives 2, so a border of 8 covers 16 pixels. A local size of
                        // 0 gives 1 instead of a division by zero.
                        const glm::vec2 local = node.Rect()->Rect().size;
                        const glm::vec2 scale(local.x > 0 ? item.rect.width / local.x : 1,
                                              local.y > 0 ? item.rect.height / local.y : 1);
                        AddSliced(item, *sprite, scale, out.ui);
                    }
                    // The pieces are already in the list; going on would add the whole picture
                    // over them.
                    continue;
                }
                if (image->PreserveAspect() && sprite->width() > 0 && sprite->height() > 0) {
                    const float aspect = sprite->width() / sprite->height();
                    // The largest rectangle of that aspect that fits, centred: a square sprite in
                    // 200 x 100 becomes 100 x 100, moved 50 to the right.
                    const float fitW = std::min(item.rect.width, item.rect.height * aspect);
                    const float fitH = fitW / aspect;
                    item.rect = {item.rect.x + (item.rect.width - fitW) / 2,
                                 item.rect.y + (item.rect.height - fitH) / 2, fitW, fitH};
                }
            }
        } else if (auto* raw = dynamic_cast<const RawImage*>(c)) {
            item.texture = TextureRef::FromTexture(raw->Texture());
            // The uv rectangle counts from the picture's bottom; the draw list from its top.
            const glm::vec4 uv = raw->UVRect();
            // The lowest quarter of a picture, y 0 and height 0.25, starts at 0.75 when counted
            // from the top.
            item.uv = {uv.x, 1 - uv.y - uv.w, uv.z, uv.w};
        }
        if (item.color.a > 0) {
            out.ui.push_back(std::move(item));
        }
    }
}

void SceneDrawCollector::AddText(const Node& node, Text& text, float alpha,
                                 const std::optional<DrawRect>& clip, DrawList& out) {
    const auto& font = text.EffectiveFont();
    if (!font || text.GetText().empty()) {
        return;
    }
    for (const LaidOutGlyph& glyph : text.Mesh().glyphs) {
        if (glyph.ink.width <= 0 || glyph.ink.height <= 0) {
            continue;
        }
        auto slot = m_atlas->Get(*font, glyph.code, glyph.pixelSize, glyph.bold);
        if (!slot) {
            continue;
        }
        const UIRect local = text.LayoutToLocal(glyph.ink);
        // Two opposite corners are enough for an upright rectangle. The min, max and abs keep its
        // size positive when the node's transform swaps the corners, as a mirrored scale does.
        const glm::vec3 a = node.TransformPoint(glm::vec3(local.min, 0));
        const glm::vec3 b = node.TransformPoint(glm::vec3(local.max(), 0));
        const float top = m_screen.y - std::max(a.y, b.y);
        UiItem item;
        item.rect = {std::min(a.x, b.x), top, std::abs(b.x - a.x), std::abs(b.y - a.y)};
        // The layout already gave each glyph the label's colour or its tag's: nothing to tint again.
        item.color = glm::vec4(glyph.color.r, glyph.color.g, glyph.color.b, glyph.color.a) / 255.0f;
        item.color.a *= alpha;
        item.clip = clip;
        // Texture and uv are still missing from the item; the patch brings them once all text has
        // taken its slots.
        m_glyphPatches.push_back({out.ui.size(), *slot});
        out.ui.push_back(std::move(item));
    }
}

TextureRef SceneDrawCollector::ResolveTexture(const std::string& key) {
    if (key.empty() || !m_resolveTexture) {
        return {};
    }
    // Whatever the resolver returns is kept, a null pointer included, so a key without a picture
    // is not looked up again each frame.
    auto it = m_textures.find(key);
    if (it == m_textures.end()) {
        it = m_textures.emplace(key, m_resolveTexture(key)).first;
    }
    return TextureRef::FromTexture(it->second);
}

TextureRef SceneDrawCollector::AtlasRef() const {
    // Hands out a plain pointer to the atlas pixels, so it is made after the last glyph of the
    // frame was fetched; a later Get could change them.
    return TextureRef::FromPixels(m_atlas, m_atlas->Pixels().data(), m_atlas->Width(), m_atlas->Height(),
                                  TextureFormat::Alpha8, m_atlas->Revision());
}

void SceneDrawCollector::FinishGlyphs(DrawList& out) {
    // Only now is the atlas as large as this frame needs: uvs and the texture come last.
    const TextureRef atlas = AtlasRef();
    for (const GlyphPatch& patch : m_glyphPatches) {
        UiItem& item = out.ui[patch.index];
        const AtlasUv uv = m_atlas->Uv(patch.glyph);
        item.texture = atlas;
        // The atlas gives two edges and a UiItem wants a start and a size: from 0.25 to 0.375 the
        // width is 0.125.
        item.uv = {uv.u0, uv.v0, uv.u1 - uv.u0, uv.v1 - uv.v0};
    }
    for (const TextPatch& patch : m_textPatches) {
        CachedMesh& cached = *patch.cached;
        // A differing generation means the stored uvs may no longer fit the atlas. Otherwise they
        // are left alone and the mesh keeps its version.
        if (cached.generation != m_atlas->Generation()) {
            for (size_t i = 0; i < cached.glyphs.size(); ++i) {
                const AtlasUv uv = m_atlas->Uv(cached.glyphs[i]);
                // Four vertices a glyph, so glyph 3 starts at 12. The first two are the lower
                // corners and take v1, as in AddQuad.
                auto* quad = &cached.mesh->uvs[i * 4];
                quad[0] = {uv.u0, uv.v1};
                quad[1] = {uv.u1, uv.v1};
                quad[2] = {uv.u1, uv.v0};
                quad[3] = {uv.u0, uv.v0};
            }
            cached.generation = m_atlas->Generation();
            // The uvs changed inside the same mesh object, so its pointer cannot show the change;
            // the new number does.
            cached.version = m_nextMeshVersion++;
        }
        // Needed for unchanged meshes too, because the items are made anew each frame.
        MeshItem& item = out.meshes[patch.index];
        item.meshVersion = cached.version;
        item.texture = atlas;
    }
}

}  // namespace engine

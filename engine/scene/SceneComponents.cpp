/*
 * Teaches a ComponentRegistry how to fill scene components from named fields: each Register call
 * pairs a type name with a lambda that hands the reader references to the component's members.
 * Type and field names are plain strings that content has to match, so renaming one here cuts off
 * content using the old spelling. Values whose member type the reader does not take directly, the
 * enums and the particle limit, pass through a local int and are cast back.
 */
#include "engine/scene/SceneComponents.h"

#include <algorithm>

#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextMesh.h"

namespace engine {

void RegisterSceneComponents(ComponentRegistry& r) {
    r.Register<Camera>("Camera", [](Camera& c, FieldReader& f) {
        f.Bool("orthographic", c.orthographic);
        f.Float("orthographicSize", c.orthographicSize);
        f.Float("fieldOfView", c.fieldOfView);
        f.Float("nearClipPlane", c.nearClipPlane);
        f.Float("farClipPlane", c.farClipPlane);
        f.Vec4("backgroundColor", c.backgroundColor);
    });
    r.Register<Light>("Light", [](Light& l, FieldReader& f) {
        // Starts from the current kind, so an int the reader leaves untouched casts back to the
        // same value.
        int kind = static_cast<int>(l.kind);
        // The cast below needs the stored number to be the enumerator's value, so this name list
        // and Light::Kind have to change together.
        f.Enum("kind", kind, {"Directional", "Point"});
        l.kind = static_cast<Light::Kind>(kind);
        f.Vec3("color", l.color);
        f.Float("intensity", l.intensity);
        f.Float("range", l.range);
    });
    r.Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& m, FieldReader& f) {
        int kind = static_cast<int>(m.primitive);
        // Tied to MeshPrimitive in the same way: a new primitive needs its name here before
        // content can ask for it.
        f.Enum("primitive", kind, {"Box", "Cylinder", "Sphere", "Quad", "Cone"});
        m.primitive = static_cast<MeshPrimitive>(kind);
        f.Vec4("color", m.color);
        f.String("texture", m.textureKey);
        f.Bool("transparent", m.transparent);
        f.Bool("unlit", m.unlit);
    });
    r.Register<TextMesh>("TextMesh", [](TextMesh& t, FieldReader& f) {
        f.String("text", t.text);
        f.Vec4("color", t.color);
        f.Float("characterSize", t.characterSize);
        f.Float("lineSpacing", t.lineSpacing);
    });
    // The sprite pointer is not among these fields, so the picture has to be assigned by other
    // code.
    r.Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& s, FieldReader& f) {
        f.Vec4("color", s.color);
        f.Vec2("size", s.size);
        f.Bool("unlit", s.unlit);
    });
    r.Register<ParticleEmitter>("ParticleEmitter", [](ParticleEmitter& e, FieldReader& f) {
        ParticleSettings& s = e.system.settings;
        f.Float("rate", s.rate);
        f.Float("lifetime", s.lifetime);
        f.Float("lifetimeSpread", s.lifetimeSpread);
        f.Vec3("velocity", s.velocity);
        f.Vec3("velocitySpread", s.velocitySpread);
        f.Vec3("acceleration", s.acceleration);
        f.Vec3("area", s.area);
        f.Float("startSize", s.startSize);
        f.Float("endSize", s.endSize);
        f.Vec4("startColor", s.startColor);
        f.Vec4("endColor", s.endColor);
        f.Bool("additive", s.additive);
        f.Bool("glow", s.glow);
        // The limit stays a signed int until it is clamped. Cast first, -5 would become a huge
        // size_t; this way it becomes 0, and 1000 becomes 256.
        int most = static_cast<int>(s.maxParticles);
        f.Int("maxParticles", most);
        // Bounded whatever the content asks: a few hundred quads at most per emitter.
        s.maxParticles = static_cast<size_t>(std::clamp(most, 0, 256));
        f.Bool("emitting", e.system.emitting);
    });
    r.Register<Rigidbody>("Rigidbody", [](Rigidbody& b, FieldReader& f) {
        f.Bool("isKinematic", b.isKinematic);
        f.Bool("freezeRotation", b.freezeRotation);
        f.Bool("useGravity", b.useGravity);
    });
    r.Register<BoxCollider>("BoxCollider", [](BoxCollider& c, FieldReader& f) {
        f.Bool("isTrigger", c.isTrigger);
        f.Vec3("center", c.center);
        f.Vec3("size", c.size);
    });
}

}  // namespace engine

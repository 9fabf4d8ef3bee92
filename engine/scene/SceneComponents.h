#pragma once

namespace engine {

class ComponentRegistry;

// Registers the 3D scene components under their prefab type names: Camera, Light, MeshRenderer,
// TextMesh, SpriteRenderer, Rigidbody, BoxCollider.
void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace engine

#pragma once

namespace engine {
class ComponentRegistry;
}

namespace hall {

// Registers the hall's components under their prefab type names: House, HallTable, Goods,
// CameraRotate, LightFlicker, FrameAnimator.
void RegisterHallComponents(engine::ComponentRegistry& registry);

}  // namespace hall

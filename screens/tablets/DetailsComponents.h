#pragma once

namespace engine {
class ComponentRegistry;
}

namespace hall {

// Registers the tablet details screen, its role card and photo tile, and the photo source popup
// under their prefab type names.
void RegisterDetailsComponents(engine::ComponentRegistry& registry);

}  // namespace hall

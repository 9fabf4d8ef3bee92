#pragma once

namespace engine {
class ComponentRegistry;
}

namespace hall {

// Registers the UI foundation's components under their prefab type names.
void RegisterUIComponents(engine::ComponentRegistry& registry);

}  // namespace hall

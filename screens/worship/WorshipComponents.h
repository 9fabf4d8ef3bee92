#pragma once

namespace engine {
class ComponentRegistry;
}

namespace hall {

// Registers the offering screens' components under their layout type names.
void RegisterWorshipComponents(engine::ComponentRegistry& registry);

}  // namespace hall

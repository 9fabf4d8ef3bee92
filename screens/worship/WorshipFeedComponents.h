#pragma once

namespace engine {
class ComponentRegistry;
}

namespace hall {

// Registers the worship feed and its line under their prefab type names.
void RegisterWorshipFeedComponents(engine::ComponentRegistry& registry);

}  // namespace hall

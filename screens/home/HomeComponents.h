#pragma once

namespace engine {
class ComponentRegistry;
}

namespace hall {

// Registers the main hall screen, its tab frame, the bag and the activities screen with their rows,
// and the layout controls under their prefab type names, together with the worship feed.
void RegisterHomeComponents(engine::ComponentRegistry& registry);

}  // namespace hall

#pragma once

namespace engine {
class ComponentRegistry;
}

namespace hall {

// Registers the main hall screen, its tab frame and its layout controls under their prefab type
// names, together with the worship feed it embeds.
void RegisterHomeComponents(engine::ComponentRegistry& registry);

}  // namespace hall

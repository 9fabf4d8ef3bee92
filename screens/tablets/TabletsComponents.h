#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace hall {

// The tablet screens and their list items, by the type names their layouts use.
void RegisterTabletsComponents(engine::ComponentRegistry& registry);

}  // namespace hall

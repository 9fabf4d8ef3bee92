#include "app/Components.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EngineComponents.h"
#include "screens/home/HomeComponents.h"
#include "ui/UIComponents.h"

namespace hall::app {

void RegisterAllComponents() {
    static const bool registered = [] {
        auto& registry = engine::ComponentRegistry::Global();
        engine::RegisterEngineComponents(registry);
        RegisterUIComponents(registry);
        RegisterHomeComponents(registry);
        return true;
    }();
    (void)registered;
}

}  // namespace hall::app

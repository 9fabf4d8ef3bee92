/*
 * Fills the global component registry from the engine's and the hall's registration functions.
 */
#include "app/Components.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/EngineComponents.h"
#include "hall/HallComponents.h"
#include "screens/home/HomeComponents.h"
#include "screens/tablets/DetailsComponents.h"
#include "screens/tablets/TabletsComponents.h"
#include "screens/worship/WorshipComponents.h"
#include "ui/UIComponents.h"

namespace hall::app {

void RegisterAllComponents() {
    // A function-local static is initialised once, even with several threads calling, so later
    // calls do nothing. A new group of components needs its call inside this lambda; the cast
    // below only silences the unused-variable warning.
    static const bool registered = [] {
        auto& registry = engine::ComponentRegistry::Global();
        engine::RegisterEngineComponents(registry);
        engine::RegisterSceneComponents(registry);
        RegisterUIComponents(registry);
        RegisterHallComponents(registry);
        RegisterHomeComponents(registry);
        RegisterTabletsComponents(registry);
        RegisterDetailsComponents(registry);
        RegisterWorshipComponents(registry);
        return true;
    }();
    (void)registered;
}

}  // namespace hall::app

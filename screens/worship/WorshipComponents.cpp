#include "screens/worship/WorshipComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/worship/GoodsGrid.h"
#include "screens/worship/LampGrid.h"

namespace hall {

void RegisterWorshipComponents(engine::ComponentRegistry& registry) {
    registry.Register<GoodsGrid>("GoodsGrid");
    registry.Register<LampGrid>("LampGrid");
}

}  // namespace hall

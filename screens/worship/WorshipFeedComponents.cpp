/*
 * Registers the worship feed and its line by type name; only the feed brings a reader for layout
 * fields.
 */
#include "screens/worship/WorshipFeedComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/worship/WorshipGrid.h"
#include "screens/worship/WorshipListShow.h"

namespace hall {

void RegisterWorshipFeedComponents(engine::ComponentRegistry& registry) {
    registry.Register<WorshipListShow>("WorshipListShow", WorshipListShow::ReadFields);
    registry.Register<WorshipGrid>("WorshipGrid");
}

}  // namespace hall

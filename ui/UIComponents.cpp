#include "ui/UIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/UIPopup.h"
#include "ui/XUIGroupHelper.h"

namespace hall {

void RegisterUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIPopup>("UIPopup");
    registry.Register<XUIGroupHelper>("XUIGroupHelper");
}

}  // namespace hall

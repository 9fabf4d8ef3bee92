#include "screens/home/HomeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/home/HideOnClick.h"
#include "screens/home/ImageSource.h"
#include "screens/home/UIMain.h"
#include "screens/home/UIXx.h"
#include "screens/worship/WorshipFeedComponents.h"

namespace hall {

void RegisterHomeComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIMain>("UIMain");
    registry.Register<UIXx>("UIXx");
    registry.Register<HideOnClick>("HideOnClick", HideOnClick::ReadFields);
    registry.Register<ImageSource>("ImageSource", ImageSource::ReadFields);
    RegisterWorshipFeedComponents(registry);
}

}  // namespace hall

/*
 * Ties four component names to their classes in the registry. UIDes alone also passes a field
 * reader; DesRole, for one, looks up its nodes in Init instead.
 */
#include "screens/tablets/DetailsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/tablets/DesRole.h"
#include "screens/tablets/UIDes.h"
#include "screens/tablets/UIGetPhoto.h"
#include "screens/tablets/UIPhotoShowItem.h"

namespace hall {

void RegisterDetailsComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIDes>("UIDes", UIDes::ReadFields);
    registry.Register<UIGetPhoto>("UIGetPhoto");
    registry.Register<DesRole>("DesRole");
    registry.Register<UIPhotoShowItem>("UIPhotoShowItem");
}

}  // namespace hall

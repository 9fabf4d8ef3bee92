/*
 * Binds type names to the component classes of the offering screens, so that a registry can create
 * them by name. The strings must match the names used in the layouts.
 */
#include "screens/worship/WorshipComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/worship/GoodsGrid.h"
#include "screens/worship/LampGrid.h"
#include "screens/worship/UIBuy.h"
#include "screens/worship/UIBuyInfo.h"
#include "screens/worship/UICommentGrid.h"
#include "screens/worship/UIFirePuja.h"
#include "screens/worship/UILantern.h"
#include "screens/worship/UIWishes.h"

namespace hall {

void RegisterWorshipComponents(engine::ComponentRegistry& registry) {
    registry.Register<GoodsGrid>("GoodsGrid");
    registry.Register<LampGrid>("LampGrid");
    registry.Register<UIBuyInfo>("UIBuyInfo");
    // The second argument reads the component's own layout fields, as UIWishes::ReadFields does
    // for "texture2Ds"; types registered without it get no such reader.
    registry.Register<UIBuy>("UIBuy", UIBuy::ReadFields);
    registry.Register<UIFirePuja>("UIFirePuja", UIFirePuja::ReadFields);
    registry.Register<UIWishes>("UIWishes", UIWishes::ReadFields);
    registry.Register<UILantern>("UILantern");
    registry.Register<UICommentGrid>("UICommentGrid");
}

}  // namespace hall

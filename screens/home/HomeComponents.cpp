/*
 * Ties the type names written in prefabs to the component classes of the home screens, and passes
 * the same registry on to the worship feed. It must run before a prefab that uses these names is
 * built.
 */
#include "screens/home/HomeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/home/HideOnClick.h"
#include "screens/home/UIActivity.h"
#include "screens/home/UIBag.h"
#include "screens/home/UIGridTopup.h"
#include "screens/home/UIMain.h"
#include "screens/home/UIRechargeGoodsItem.h"
#include "screens/home/UIRechargeGrid.h"
#include "screens/home/UITypeListGrid.h"
#include "screens/home/UIXx.h"
#include "screens/worship/WorshipFeedComponents.h"

namespace hall {

void RegisterHomeComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIMain>("UIMain");
    registry.Register<UIXx>("UIXx");
    registry.Register<UIBag>("UIBag");
    // Types that take values from the layout pass their ReadFields as well. UIMain, UIBag and
    // UIActivity go without, since they look up their nodes by name in OnInit.
    registry.Register<UIGridTopup>("UIGridTopup", UIGridTopup::ReadFields);
    registry.Register<UIActivity>("UIActivity");
    registry.Register<UITypeListGrid>("UITypeListGrid", UITypeListGrid::ReadFields);
    registry.Register<UIRechargeGrid>("UIRechargeGrid");
    registry.Register<UIRechargeGoodsItem>("UIRechargeGoodsItem");
    registry.Register<HideOnClick>("HideOnClick", HideOnClick::ReadFields);
    RegisterWorshipFeedComponents(registry);
}

}  // namespace hall

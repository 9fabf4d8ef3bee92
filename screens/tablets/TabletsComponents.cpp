/*
 * Binds nine component classes to names in the registry passed in, each under a string equal to
 * its class name. It keeps no state of its own. The one function has to run before these names are
 * looked up in that registry, and a class renamed here keeps answering to its old string until
 * that is changed too.
 */
#include "screens/tablets/TabletsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/tablets/DropArrow.h"
#include "screens/tablets/TableHistoryGrid.h"
#include "screens/tablets/TabletChoiceGrid.h"
#include "screens/tablets/TabletHistoryShow.h"
#include "screens/tablets/TabletListGrid.h"
#include "screens/tablets/TabletUI.h"
#include "screens/tablets/UIBtnName.h"
#include "screens/tablets/UIBtnRelation.h"
#include "screens/tablets/UISingleWorshipCreate.h"

namespace hall {

void RegisterTabletsComponents(engine::ComponentRegistry& registry) {
    registry.Register<TabletUI>("TabletUI");
    registry.Register<TabletListGrid>("TabletListGrid");
    registry.Register<TabletChoiceGrid>("TabletChoiceGrid");
    registry.Register<TableHistoryGrid>("TableHistoryGrid");
    registry.Register<TabletHistoryShow>("TabletHistoryShow");
    registry.Register<UISingleWorshipCreate>("UISingleWorshipCreate");
    registry.Register<UIBtnRelation>("UIBtnRelation");
    registry.Register<UIBtnName>("UIBtnName");
    registry.Register<DropArrow>("DropArrow");
}

}  // namespace hall

/*
 * Binds the remove button of a choice item; a press hands the tablet's id and the item itself to
 * tabletUI, which asks before it removes anything.
 */
#include "screens/tablets/TabletChoiceGrid.h"

#include "engine/ui/Selectable.h"
#include "screens/tablets/TabletUI.h"

namespace hall {

void TabletChoiceGrid::WireButtons() {
    btnDel = FindChild<engine::Button>("btnDel");
    RegisterBtnListener(btnDel, [this] {
        if (tabletUI) {
            tabletUI->OnTabletChoiceRemove(singleData.id, *this);
        }
    });
}

}  // namespace hall

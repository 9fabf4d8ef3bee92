/*
 * Binds the three buttons of a list row to tabletUI and shows the delete button according to the
 * row's record. The listeners read singleData when pressed, so they follow a reused row to its new
 * tablet.
 */
#include "screens/tablets/TabletListGrid.h"

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "screens/tablets/TabletUI.h"

namespace hall {

void TabletListGrid::WireButtons() {
    btnAdd = FindChild<engine::Button>("btnAdd");
    btnWorship = FindChild<engine::Button>("btnWorship");
    btnDel = FindChild<engine::Button>("btnDel");
    RegisterBtnListener(btnAdd, [this] {
        if (tabletUI) {
            // The whole record goes along, since the choice item made from it shows the name as
            // well.
            tabletUI->OnGridAdd(singleData);
        }
    });
    RegisterBtnListener(btnWorship, [this] {
        if (tabletUI) {
            tabletUI->OnSingleTaletWorship(singleData.id);
        }
    });
    RegisterBtnListener(btnDel, [this] {
        if (tabletUI) {
            tabletUI->OnBtnGridDel(singleData.id, *this);
        }
    });
}

void TabletListGrid::ShowData() {
    if (btnDel) {
        btnDel->GetNode().SetActive(singleData.isDeleted);
    }
}

}  // namespace hall

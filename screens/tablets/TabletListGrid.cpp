#include "screens/tablets/TabletListGrid.h"

#include "core/VerticalName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/tablets/TabletUI.h"

namespace hall {

void TabletListGrid::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* data = std::any_cast<UISingleGridData>(&userData)) {
        singleData = *data;
    }
    if (!m_wired) {
        m_wired = true;
        txtShow = FindChild<engine::Text>("txtShow");
        btnAdd = FindChild<engine::Button>("btnAdd");
        btnWorship = FindChild<engine::Button>("btnWorship");
        btnDel = FindChild<engine::Button>("btnDel");
        RegisterBtnListener(btnAdd, [this] {
            if (tabletUI) {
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
    if (txtShow) {
        txtShow->SetText(VerticalName(singleData.name));
    }
    if (btnDel) {
        btnDel->GetNode().SetActive(singleData.isDeleted);
    }
}

}  // namespace hall

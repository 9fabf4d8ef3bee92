#include "screens/tablets/TabletChoiceGrid.h"

#include "core/VerticalName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/tablets/TabletUI.h"

namespace hall {

void TabletChoiceGrid::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* data = std::any_cast<UISingleGridData>(&userData)) {
        singleData = *data;
    }
    if (!m_wired) {
        m_wired = true;
        txtShow = FindChild<engine::Text>("txtShow");
        btnDel = FindChild<engine::Button>("btnDel");
        RegisterBtnListener(btnDel, [this] {
            if (tabletUI) {
                tabletUI->OnTabletChoiceRemove(singleData.id, *this);
            }
        });
    }
    if (txtShow) {
        txtShow->SetText(VerticalName(singleData.name));
    }
}

}  // namespace hall

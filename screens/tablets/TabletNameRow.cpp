/*
 * Runs the shared Init of the name rows in a fixed order: record, first-time wiring, name, then
 * ShowData. An override of ShowData can therefore use both the new record and the buttons
 * WireButtons looked up.
 */
#include "screens/tablets/TabletNameRow.h"

#include "core/VerticalName.h"
#include "engine/ui/Text.h"

namespace hall {

void TabletNameRow::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* data = std::any_cast<UISingleGridData>(&userData)) {
        singleData = *data;
    }
    if (!m_wired) {
        m_wired = true;
        txtShow = FindChild<engine::Text>("txtShow");
        WireButtons();
    }
    if (txtShow) {
        txtShow->SetText(VerticalName(singleData.name));
    }
    ShowData();
}

}  // namespace hall

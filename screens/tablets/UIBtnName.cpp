/*
 * Shows a person's name on a list entry and hands the entry's record to the bound INameChoice when
 * it is pressed.
 */
#include "screens/tablets/UIBtnName.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace hall {

void UIBtnName::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* data = std::any_cast<NameChoiceData>(&userData)) {
        record = *data;
    }
    // Init may run again on the same item, so the listener is registered only the first time.
    if (!m_wired) {
        m_wired = true;
        txtShow = FindChild<engine::Text>("txtShow");
        RegisterBtnListener(GetNode().GetComponent<engine::Button>(), [this] { OnBtnNameDown(); });
    }
    if (txtShow) {
        txtShow->SetText(record.record.name);
    }
}

void UIBtnName::OnBtnNameDown() {
    if (nameChoice) {
        nameChoice->OnNameChoice(record);
    }
}

}  // namespace hall

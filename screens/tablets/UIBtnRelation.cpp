/*
 * Shows a relation's name on a list entry and passes the stored relation to the bound
 * UISingleWorshipCreate when pressed.
 */
#include "screens/tablets/UIBtnRelation.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/tablets/UISingleWorshipCreate.h"

namespace hall {

void UIBtnRelation::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    // A userData of another type gives a null pointer here, so the relation from an earlier Init
    // stays and is shown again.
    if (const auto* data = std::any_cast<GetRelationGrid>(&userData)) {
        relationArgs = *data;
    }
    if (!m_wired) {
        m_wired = true;
        txtShow = FindChild<engine::Text>("txtShow");
        RegisterBtnListener(GetNode().GetComponent<engine::Button>(), [this] { OnBtnRelationDown(); });
    }
    if (txtShow) {
        txtShow->SetText(relationArgs.relationName);
    }
}

void UIBtnRelation::OnBtnRelationDown() {
    if (m_form) {
        m_form->OnRelationChoice(relationArgs);
    }
}

}  // namespace hall

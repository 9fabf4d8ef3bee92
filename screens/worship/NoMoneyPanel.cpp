/*
 * Holds a form's warning panel, which Show turns on and its button turns off; until Find has run,
 * Show does nothing.
 */
#include "screens/worship/NoMoneyPanel.h"

#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/XFinder.h"
#include "engine/ui/Selectable.h"
#include "ui/XUIForm.h"

namespace hall {

void NoMoneyPanel::Find(engine::Node& formRoot) {
    WarnNomoney = XFinder::FindNode(formRoot, "WarnNomoney");
    // Searched below the panel, so a "btnOK" elsewhere in the form is not taken.
    btnNomoney = WarnNomoney ? XFinder::FindComponent_DFS<engine::Button>(*WarnNomoney, "btnOK") : nullptr;
    // The listener keeps this, so the struct must not move or die while the button can be clicked.
    XUIForm::RegisterBtnListener(btnNomoney, [this] { OnBtnNoMoney(); });
}

void NoMoneyPanel::Show() {
    if (WarnNomoney) {
        WarnNomoney->SetActive(true);
    }
}

void NoMoneyPanel::OnBtnNoMoney() {
    if (WarnNomoney) {
        WarnNomoney->SetActive(false);
    }
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BagUI);
}

}  // namespace hall

/*
 * Fills a confirmation dialog from the PopupArgs given at opening and wires its two buttons.
 * Cancel is wired once at init, while OK is wired on each opening that brings arguments and
 * cleared on close, because its callback changes.
 */
#include "ui/UIPopup.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace hall {

void UIPopup::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    txtTile = FindChild<engine::Text>("txtTile");
    txtDes = FindChild<engine::Text>("txtDes");
    btnOK = FindChild<engine::Button>("btnOK");
    btnCancel = FindChild<engine::Button>("btnCancel");
    RegisterBtnListener(btnCancel, [this] { OnBtnClose(); });
}

void UIPopup::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    const auto* args = std::any_cast<PopupArgs>(&userData);
    if (!args) {
        return;
    }
    if (txtTile) {
        txtTile->SetText(args->Title);
    }
    if (txtDes) {
        txtDes->SetText(args->Description);
    }
    // The listener keeps its own copy, as args points into userData, which need not outlive this
    // call.
    CallBack<> callBack = args->callBack;
    RegisterBtnListener(btnOK, [this, callBack] {
        Invoke(callBack);
        Close();
    });
}

void UIPopup::OnClose(bool isShutdown, const std::any& userData) {
    if (btnOK) {
        // Without this, a reopened popup would also run the callbacks of earlier openings.
        btnOK->onClick.RemoveAllListeners();
    }
    XUIForm::OnClose(isShutdown, userData);
}

void UIPopup::OnBtnClose() {
    if (txtTile) {
        txtTile->SetText("");
    }
    if (txtDes) {
        txtDes->SetText("");
    }
    Close();
}

}  // namespace hall

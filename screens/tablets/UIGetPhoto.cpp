/*
 * Hands the user's choice of photo source to the host and closes at once, without waiting for a
 * result. OnOpen stores the count that the album path passes on.
 */
#include "screens/tablets/UIGetPhoto.h"

#include "bridge/NativateCall.h"
#include "core/GameEntry.h"
#include "engine/ui/Selectable.h"

namespace hall {

void UIGetPhoto::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    btnCamera = FindChild<engine::Button>("btnCamera");
    btnAlubm = FindChild<engine::Button>("btnAlubm");
    btncancel = FindChild<engine::Button>("btncancel");
    RegisterBtnListener(btnCamera, [this] { OnBtnCamera(); });
    RegisterBtnListener(btnAlubm, [this] { OnBtnAlubm(); });
    RegisterBtnListener(btncancel, [this] { OnBtnCancel(); });
}

void UIGetPhoto::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    // The pointer form of any_cast gives null for an empty or different value, so the count then
    // becomes 0 and nothing stays from an earlier opening.
    const auto* args = std::any_cast<UIGetPhotoArgs>(&userData);
    m_cIndex = args ? args->cCount : 0;
}

void UIGetPhoto::OnBtnCamera() {
    GameEntry::NativateCall().StartCamera();
    Close();
}

void UIGetPhoto::OnBtnAlubm() {
    GameEntry::NativateCall().StartAlubm(m_cIndex);
    Close();
}

void UIGetPhoto::OnBtnCancel() {
    Close();
}

}  // namespace hall

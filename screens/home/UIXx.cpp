/*
 * Switches between three tabs that share two forms: details and photos are both DesUI, opened with
 * false or true, while wishes has WishesUI. Each tab's method moves the mark, closes the form it
 * does not need and opens its own. OnOpen starts with the details page, and OnClose returns the
 * mark to tab 0 for the next opening.
 */
#include "screens/home/UIXx.h"

#include <string>

#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/ui/Selectable.h"
#include "ui/UIBtn.h"

namespace hall {

void UIXx::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    UIBtns.clear();
    for (int i = 0; i < kTabCount; ++i) {
        // A null result is stored too, so that an index in UIBtns keeps matching the same index in
        // actions; later loops skip it.
        UIBtns.push_back(FindChild<UIBtn>("UIBtns" + std::to_string(i)));
    }
    const std::function<void()> actions[kTabCount] = {[this] { OpenDes(); }, [this] { OpenPhoto(); },
                                                      [this] { OpenWishes(); }};
    for (int i = 0; i < kTabCount; ++i) {
        if (UIBtn* tab = UIBtns[static_cast<size_t>(i)]) {
            RegisterBtnListener(tab->GetNode().GetComponent<engine::Button>(), actions[i]);
        }
    }
    RegisterBtnListener(FindChild<engine::Button>("btnClose"), [this] { OnBtnClose(); });
}

void UIXx::OnBtnClose() {
    // The pages go with the frame: nothing of it stays over the screen below.
    UIExtension::CloseUIForm(GameEntry::UI(), UIFormId::DesUI);
    UIExtension::CloseUIForm(GameEntry::UI(), UIFormId::WishesUI);
    Close();
}

void UIXx::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    UIExtension::OpenXUIForm(GameEntry::UI(), UIFormId::DesUI, false);
}

void UIXx::MarkTab(size_t index) {
    for (size_t i = 0; i < UIBtns.size(); ++i) {
        if (UIBtns[i]) {
            UIBtns[i]->SetMaskShow(i == index);
        }
    }
}

void UIXx::OpenDes() {
    MarkTab(0);
    UIExtension::CloseUIForm(GameEntry::UI(), UIFormId::WishesUI);
    UIExtension::OpenXUIForm(GameEntry::UI(), UIFormId::DesUI, false);
}

void UIXx::OpenPhoto() {
    MarkTab(1);
    UIExtension::CloseUIForm(GameEntry::UI(), UIFormId::WishesUI);
    // Coming from details, DesUI is not closed first: the same form is requested again, this time
    // with true.
    UIExtension::OpenXUIForm(GameEntry::UI(), UIFormId::DesUI, true);
}

void UIXx::OpenWishes() {
    MarkTab(2);
    UIExtension::CloseUIForm(GameEntry::UI(), UIFormId::DesUI);
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::WishesUI);
}

void UIXx::OnClose(bool isShutdown, const std::any& userData) {
    MarkTab(0);
    XUIForm::OnClose(isShutdown, userData);
}

}  // namespace hall

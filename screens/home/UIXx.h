#pragma once

#include <vector>

#include "ui/XUIForm.h"

namespace hall {

class UIBtn;

// The tab frame the offering shop opens over the tablet details: details, photos and wishes.
class UIXx : public XUIForm {
public:
    static constexpr int kTabCount = 3;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OpenDes();
    void OpenPhoto();
    void OpenWishes();
    // The frame's own close control: closes the page shown and the frame.
    void OnBtnClose();

    // [0] details, [1] photos, [2] wishes; nodes "UIBtns0" … "UIBtns2" of the layout.
    std::vector<UIBtn*> UIBtns;

private:
    void MarkTab(size_t index);
};

}  // namespace hall

#pragma once

#include <cstdint>

#include "ui/XUIForm.h"

namespace engine {
class Button;
}

namespace hall {

// What the photo source popup is opened with: how many pictures may still be added.
struct UIGetPhotoArgs {
    int32_t cCount = 0;
};

// The photo source popup: the phone's camera or its album. The host picks and uploads; the
// pictures' addresses reach the screen that listens, later, as a photo message.
class UIGetPhoto : public XUIForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

    void OnBtnCamera();
    void OnBtnAlubm();
    void OnBtnCancel();

    engine::Button* btnCamera = nullptr;
    engine::Button* btnAlubm = nullptr;
    engine::Button* btncancel = nullptr;
    int32_t m_cIndex = 0;
};

}  // namespace hall

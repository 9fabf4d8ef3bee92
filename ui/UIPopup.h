#pragma once

#include <string>

#include "core/CallBack.h"
#include "ui/XUIForm.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace hall {

struct PopupArgs {
    std::string Title;
    std::string Description;
    CallBack<> callBack;
};

// The confirmation popup: OK runs the caller's callback (if any) and closes; Cancel only closes.
class UIPopup : public XUIForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnBtnClose();

    engine::Text* txtTile = nullptr;
    engine::Text* txtDes = nullptr;
    engine::Button* btnOK = nullptr;
    engine::Button* btnCancel = nullptr;
};

}  // namespace hall

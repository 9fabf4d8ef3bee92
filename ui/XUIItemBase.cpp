#include "ui/XUIItemBase.h"

#include "ui/XUIForm.h"

namespace hall {

void XUIItemBase::Init(engine::Node& parent, const std::any&) {
    engine::Node& node = GetNode();
    // A row already under its container stays; one elsewhere in the tree moves there.
    if (node.Parent() != &parent && (node.Parent() || node.GetScene())) {
        node.SetParent(parent);
    }
    node.SetLocalScale(glm::vec3(1));
}

void XUIItemBase::RegisterBtnListener(engine::Button* button, std::function<void()> action) {
    XUIForm::RegisterBtnListener(button, std::move(action));
}

void XUIItemBase::DownLoadImg(const std::string& url,
                              CallBack<bool, std::shared_ptr<engine::Texture>> callBack) {
    XUIForm::DownLoadImg(url, std::move(callBack));
}

}  // namespace hall

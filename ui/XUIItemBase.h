#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/CallBack.h"
#include "core/XFinder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class Texture;
}  // namespace engine

namespace hall {

// Base of list rows and small widgets inside a screen. A row is cloned from its template under its
// container and then given its data with Init.
class XUIItemBase : public engine::Component {
public:
    // Moves the item under parent at scale 1; subclasses read their user data here (base first).
    virtual void Init(engine::Node& parent, const std::any& userData);
    virtual void Clear() {}
    virtual void OnInit(const std::any&) {}
    virtual void OnOpen(const std::any&) {}
    virtual void OnClose(const std::any&) {}

    template <class T>
    T* FindChild(std::string_view childName) {
        return XFinder::FindComponent_DFS<T>(GetNode(), childName);
    }
    static void RegisterBtnListener(engine::Button* button, std::function<void()> action);
    static void DownLoadImg(const std::string& url,
                            CallBack<bool, std::shared_ptr<engine::Texture>> callBack);
};

}  // namespace hall

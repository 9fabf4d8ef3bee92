#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/CallBack.h"
#include "core/RefreshableForm.h"
#include "core/XFinder.h"
#include "engine/forms/UIFormLogic.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Font;
class InputField;
class Texture;
}  // namespace engine

namespace hall {

// Base of every screen: its own canvas and opacity, a fade-in on open and resume, sorting orders
// from the group depth and the depth in the group, and lookups of its widgets by node name.
class XUIForm : public engine::UIFormLogic, public RefreshableForm {
public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0.3f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
    void RefreshData(const std::any&) override {}

    int OriginalDepth = 0;
    int Depth() const;

    // Stops the form's routines and closes it at once.
    void Close();
    static void SetMainFont(std::shared_ptr<const engine::Font> font);
    static const std::shared_ptr<const engine::Font>& MainFont() { return s_MainFont; }

    static void RegisterBtnListener(engine::Button* button, std::function<void()> action);
    static void RegisterInpListener(engine::InputField* input,
                                    std::function<void(const std::string&)> action);

    template <class T>
    T* FindChild(std::string_view childName) {
        return XFinder::FindComponent_DFS<T>(GetNode(), childName);
    }
    template <class T>
    T* FindChild(engine::Node& start, std::string_view childName) {
        return XFinder::FindComponent_DFS<T>(start, childName);
    }
    static void DownLoadImg(const std::string& url,
                            CallBack<bool, std::shared_ptr<engine::Texture>> callBack);

protected:
    engine::Canvas* m_CachedCanvas = nullptr;
    engine::CanvasGroup* m_CanvasGroup = nullptr;

private:
    void FadeIn();
    static std::shared_ptr<const engine::Font> s_MainFont;
};

}  // namespace hall

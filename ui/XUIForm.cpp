/*
 * Gives each screen its own canvas, opacity group and full-parent rectangle, then fades it in and
 * keeps its sorting order in step with its group. OnInit must run first, since the fade uses the
 * opacity group it finds or adds. Fades run as routines owned by the form, so starting a fade or
 * closing stops the form's other routines too.
 */
#include "ui/XUIForm.h"

#include "backend/XWebRequest.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/base/Routine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace hall {

std::shared_ptr<const engine::Font> XUIForm::s_MainFont;

void XUIForm::OnInit(const std::any& userData) {
    UIFormLogic::OnInit(userData);
    engine::Node& node = GetNode();
    m_CachedCanvas = node.GetComponent<engine::Canvas>();
    if (!m_CachedCanvas) {
        m_CachedCanvas = &node.AddComponent<engine::Canvas>();
    }
    m_CachedCanvas->SetOverrideSorting(true);
    OriginalDepth = m_CachedCanvas->SortingOrder();
    m_CanvasGroup = node.GetComponent<engine::CanvasGroup>();
    if (!m_CanvasGroup) {
        m_CanvasGroup = &node.AddComponent<engine::CanvasGroup>();
    }
    engine::RectTransform* rect = node.Rect();
    if (!rect) {
        rect = &node.AddComponent<engine::RectTransform>();
    }
    rect->StretchToParent();
    // Reaches only forms initialised after SetMainFont; those already initialised keep their
    // fonts.
    if (s_MainFont) {
        for (engine::Text* text : node.GetComponentsInChildren<engine::Text>(true)) {
            text->SetFont(s_MainFont);
        }
    }
}

void XUIForm::FadeIn() {
    m_CanvasGroup->SetAlpha(0);
    auto& routines = GameEntry::Routines();
    // Two fades would fight over the alpha. A subclass should start its own routines after the
    // base OnOpen or OnResume, or they are stopped here.
    routines.StopAll(this);
    routines.Start(this, UIExtension::FadeToAlpha(*m_CanvasGroup, 1, FadeTime));
}

void XUIForm::OnOpen(const std::any& userData) {
    UIFormLogic::OnOpen(userData);
    FadeIn();
}

void XUIForm::OnResume() {
    UIFormLogic::OnResume();
    FadeIn();
}

int XUIForm::Depth() const {
    return m_CachedCanvas ? m_CachedCanvas->SortingOrder() : 0;
}

void XUIForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before the base call, so the difference is taken from the order the canvases had on
    // entry.
    const int oldDepth = Depth();
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // One shift for all canvases keeps nested ones at their distance from the form's own. With
    // group 2, depth 3, original order 5 and a nested canvas at 7, the shift is 20300, giving
    // 20305 and 20307; a repeated call shifts by 0.
    const int deltaDepth = uiGroupDepth * 10000 + depthInUIGroup * DepthFactor - oldDepth + OriginalDepth;
    for (engine::Canvas* canvas : GetNode().GetComponentsInChildren<engine::Canvas>(true)) {
        canvas->SetSortingOrder(canvas->SortingOrder() + deltaDepth);
    }
}

void XUIForm::Close() {
    GameEntry::Routines().StopAll(this);
    UIExtension::CloseUIForm(GameEntry::UI(), *this);
}

void XUIForm::SetMainFont(std::shared_ptr<const engine::Font> font) {
    if (font) {
        // Labels made later, outside any form (list rows built in code), use it as well.
        engine::Text::SetDefaultFont(font);
        // Must stay last, because the move empties font.
        s_MainFont = std::move(font);
    }
}

void XUIForm::RegisterBtnListener(engine::Button* button, std::function<void()> action) {
    // A null button or empty action is ignored, so a FindChild result can be passed unchecked.
    // Listeners add up; none is replaced.
    if (button && action) {
        button->onClick.AddListener(std::move(action));
    }
}

void XUIForm::RegisterInpListener(engine::InputField* input, std::function<void(const std::string&)> action) {
    if (input && action) {
        input->onValueChanged.AddListener(std::move(action));
    }
}

void XUIForm::DownLoadImg(const std::string& url, CallBack<bool, std::shared_ptr<engine::Texture>> callBack) {
    // Without the web service the callback is never called.
    if (XWebRequest* web = GameEntry::XWebRequest()) {
        web->DoGetPic(url, [callBack](bool ok, std::shared_ptr<engine::Texture> texture) {
            Invoke(callBack, ok, std::move(texture));
        });
    }
}

}  // namespace hall

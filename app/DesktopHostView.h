#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/DesktopKeyboardBox.h"
#include "engine/scene/Node.h"

namespace engine {
class CanvasGroup;
class Font;
class FrameLoop;
class Image;
class Keyboard;
class Scene;
class Text;
struct FrameTime;
}  // namespace engine

namespace hall::app {

// What the desktop host shows on screen, made of the engine's own widgets on a canvas above every
// form, so the scene's drawing shows it: toasts, the start-up progress bar, the mobile-data
// question, the payment sheet and the keyboard's text box. With no video it still works; nothing is drawn.
class DesktopHostView {
public:
    // Above every form group (their canvases sort below 30000).
    static constexpr int kSortingOrder = 32000;
    static constexpr float kToastSeconds = 2.5f;
    static constexpr float kToastFadeSeconds = 0.3f;
    static constexpr size_t kMaxToasts = 5;

    struct Wiring {
        engine::Scene& scene;
        engine::Keyboard& keyboard;
        // The text typed in the window this frame; empty without a window.
        std::function<std::string()> typedText;
        // Null: the labels' default font.
        std::shared_ptr<const engine::Font> font;
    };

    explicit DesktopHostView(Wiring wiring);
    ~DesktopHostView();
    DesktopHostView(const DesktopHostView&) = delete;
    DesktopHostView& operator=(const DesktopHostView&) = delete;

    // Runs in the input step after the window's events and before anything reads the keys.
    void Attach(engine::FrameLoop& loop);
    void Update(float unscaledDelta);

    void ShowToast(const std::string& text);
    // `percent` is a percentage text such as "50.00%".
    void SetProgress(const std::string& percent, const std::string& description);
    void HideProgress();
    // A question with 确定 and 取消; `onAnswer` hears which (true: agreed). A question asked while
    // another is open answers the older one as declined, so every asker hears back.
    void Ask(const std::string& question, std::function<void(bool agreed)> onAnswer);
    // `onAgree` runs when the user agrees; declining only closes the question.
    void AskMobileData(const std::string& size, const std::string& question, std::function<void()> onAgree);
    DesktopKeyboardBox& KeyboardBox() { return *m_keyboardBox; }

    // The overlay's root, for look-ups; null once the scene has freed it.
    engine::Node* Root() const { return m_root.Get(); }

private:
    struct Toast {
        engine::NodeRef node;
        engine::CanvasGroup* group = nullptr;
        float age = 0;
    };
    void BuildProgress(engine::Node& root);
    void BuildQuestion(engine::Node& root);
    void UpdateToasts(float delta);
    void AnswerQuestion(bool agree);

    Wiring m_wiring;
    engine::NodeRef m_root;
    engine::Node* m_toastStack = nullptr;
    std::deque<Toast> m_toasts;
    engine::Node* m_progress = nullptr;
    engine::Node* m_progressFill = nullptr;
    engine::Text* m_progressText = nullptr;
    engine::Node* m_question = nullptr;
    engine::Text* m_questionText = nullptr;
    std::function<void(bool)> m_onAnswer;
    std::unique_ptr<DesktopKeyboardBox> m_keyboardBox;
    engine::FrameLoop* m_loop = nullptr;
    uint64_t m_hook = 0;
};

}  // namespace hall::app

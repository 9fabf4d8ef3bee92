/*
 * Builds the host's overlay once and then shows, hides and updates its parts. The constructor
 * creates the progress bar, the question and the keyboard box hidden, and toasts are added and
 * freed as they come. Attach hooks Update into the frame loop, which ages the toasts and feeds
 * keys and typed text to the keyboard box. The scene may free the overlay first, so methods test
 * m_root before they use the raw node pointers, which are good only as long as the root lives.
 */
#include "app/DesktopHostView.h"

#include <algorithm>
#include <cstdlib>

#include "app/OverlayWidgets.h"
#include "engine/base/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace hall::app {
namespace {

// After the window's events (order 10), before the pointer state goes to the UI.
constexpr int kInputOrder = 20;
constexpr float kToastHeight = 96;
// Together with the height this puts stacked toasts 112 units apart.
constexpr float kToastGap = 16;
constexpr float kProgressWidth = 1200;

const engine::Color kWhite{1, 1, 1, 1};

// "50.00%" as a fraction; what does not read as a number shows as nothing done.
float FractionOf(const std::string& percent) {
    char* end = nullptr;
    const double value = std::strtod(percent.c_str(), &end);
    // strtod stops at the percent sign, so "50.00%" reads as 50 and gives 0.5. If it read nothing,
    // end still points at the start. Values outside the range are clamped: "150%" gives 1.
    if (end == percent.c_str()) {
        return 0;
    }
    return static_cast<float>(std::clamp(value / 100.0, 0.0, 1.0));
}

}  // namespace

DesktopHostView::DesktopHostView(Wiring wiring) : m_wiring(std::move(wiring)) {
    engine::Node& root = m_wiring.scene.CreateRoot("DesktopHost");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
    root.AddComponent<engine::CanvasScaler>();
    m_root = root.Ref();
    // The build order is the drawing order among these siblings: a part built later lies over the
    // earlier ones.
    BuildProgress(root);
    BuildQuestion(root);
    m_keyboardBox = std::make_unique<DesktopKeyboardBox>(root, m_wiring.font);
    // Toasts are last: they show over the question and the keyboard too.
    m_toastStack = &overlay::Rect(root, "Toasts", {0.5f, 0}, {0, 200}, {1600, 0});
}

DesktopHostView::~DesktopHostView() {
    // The hook's callback captures this, so it has to leave the loop before the view is gone. An
    // attached loop must therefore outlive the view.
    if (m_loop) {
        m_loop->Remove(m_hook);
    }
    // The reference is null if the scene has already freed the overlay; then nothing is left to
    // destroy.
    if (engine::Node* root = m_root.Get()) {
        root->Destroy();
    }
}

void DesktopHostView::Attach(engine::FrameLoop& loop) {
    m_loop = &loop;
    m_hook = loop.Add(
        engine::FramePhase::Input, [this](const engine::FrameTime& time) { Update(time.unscaledDeltaTime); },
        kInputOrder);
}

void DesktopHostView::Update(float unscaledDelta) {
    if (!m_root) {
        return;
    }
    UpdateToasts(unscaledDelta);
    // Runs even while the box is closed, as the box may still have to swallow the release of the
    // Escape key that closed it.
    m_keyboardBox->Update(unscaledDelta, m_wiring.keyboard, m_wiring.typedText ? m_wiring.typedText() : "");
}

void DesktopHostView::ShowToast(const std::string& text) {
    if (!m_root) {
        return;
    }
    // Makes room before adding: with five toasts up, the oldest goes at once, whatever time it had
    // left.
    while (m_toasts.size() >= kMaxToasts) {
        if (engine::Node* old = m_toasts.front().node.Get()) {
            old->Destroy();
        }
        m_toasts.pop_front();
    }
    engine::Node& node = overlay::Rect(*m_toastStack, "Toast", {0.5f, 0}, {0, 0}, {1600, kToastHeight});
    overlay::Panel(node, {0.1f, 0.1f, 0.1f, 0.85f}, false);
    overlay::Label(overlay::Stretch(node, "Text"), m_wiring.font, 44, kWhite).SetText(text);
    auto& group = node.AddComponent<engine::CanvasGroup>();
    // Age 0 means fully transparent; UpdateToasts raises the alpha from here.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    m_toasts.push_back({node.Ref(), &group, 0});
    // A delta of 0 ages nothing but moves the older toasts up now, so the new one does not cover
    // the last one until the next frame.
    UpdateToasts(0);
}

void DesktopHostView::UpdateToasts(float delta) {
    for (Toast& toast : m_toasts) {
        toast.age += delta;
    }
    // All toasts age alike and the oldest is in front, so the loop can stop at the first live one.
    // A front toast whose node is already gone is dropped too.
    while (!m_toasts.empty() && (m_toasts.front().age >= kToastSeconds || !m_toasts.front().node)) {
        if (engine::Node* old = m_toasts.front().node.Get()) {
            old->Destroy();
        }
        m_toasts.pop_front();
    }
    // The newest at the bottom, older ones pushed up above it.
    float y = 0;
    for (auto it = m_toasts.rbegin(); it != m_toasts.rend(); ++it) {
        engine::Node* node = it->node.Get();
        if (!node) {
            continue;
        }
        // At age 0.15 fadeIn is 0.5, at 2.35 fadeOut is 0.5, and in between the smaller of the two
        // exceeds 1 and is clamped to full alpha.
        const float fadeIn = it->age / kToastFadeSeconds;
        const float fadeOut = (kToastSeconds - it->age) / kToastFadeSeconds;
        it->group->SetAlpha(std::clamp(std::min(fadeIn, fadeOut), 0.0f, 1.0f));
        // The newest sits at 0, the one before at 112, the next at 224. Nodes that are gone take
        // no space.
        node->Rect()->SetAnchoredPosition({0, y});
        y += kToastHeight + kToastGap;
    }
}

void DesktopHostView::BuildProgress(engine::Node& root) {
    engine::Node& progress = overlay::Rect(root, "Progress", {0.5f, 0}, {0, 60}, {kProgressWidth, 120});
    engine::Node& text = overlay::Rect(progress, "txtDescription", {0.5f, 1}, {0, 0}, {kProgressWidth, 60});
    m_progressText = &overlay::Label(text, m_wiring.font, 36, kWhite);
    engine::Node& bar = overlay::Rect(progress, "Bar", {0.5f, 0}, {0, 0}, {kProgressWidth, 36});
    overlay::Panel(bar, {0.2f, 0.2f, 0.2f, 0.9f}, false);
    // Starts with no width; SetProgress sets it to a share of kProgressWidth, so "50.00%" makes it
    // 600 wide.
    m_progressFill = &overlay::Rect(bar, "Fill", {0, 0}, {0, 0}, {0, 36});
    overlay::Panel(*m_progressFill, {0.85f, 0.6f, 0.2f, 1}, false);
    m_progress = &progress;
    progress.SetActive(false);
}

void DesktopHostView::SetProgress(const std::string& percent, const std::string& description) {
    if (!m_root) {
        return;
    }
    m_progress->SetActive(true);
    m_progressText->SetText(description.empty() ? percent : description + "  " + percent);
    m_progressFill->Rect()->SetSizeDelta({kProgressWidth * FractionOf(percent), 36});
}

void DesktopHostView::HideProgress() {
    if (m_root) {
        m_progress->SetActive(false);
    }
}

void DesktopHostView::BuildQuestion(engine::Node& root) {
    engine::Node& question = overlay::Stretch(root, "NetworkFlowTip");
    // The backdrop takes the presses beside the panel, so the forms below cannot be used while a
    // question is open.
    overlay::Panel(question, {0, 0, 0, 0.5f}, true);
    engine::Node& panel = overlay::Rect(question, "Panel", {0.5f, 0.5f}, {0, 0}, {1200, 560});
    overlay::Panel(panel, {0.96f, 0.94f, 0.9f, 1}, true);
    engine::Node& text = overlay::Rect(panel, "txtContent", {0.5f, 1}, {0, -40}, {1100, 320});
    m_questionText = &overlay::Label(text, m_wiring.font, 44, {0.1f, 0.1f, 0.1f, 1});
    overlay::TextButton(panel, "btnAgree", {0.5f, 0}, {200, 50}, "确定", m_wiring.font)
        .onClick.AddListener([this] { AnswerQuestion(true); });
    overlay::TextButton(panel, "btnDecline", {0.5f, 0}, {-200, 50}, "取消", m_wiring.font)
        .onClick.AddListener([this] { AnswerQuestion(false); });
    m_question = &question;
    question.SetActive(false);
}

void DesktopHostView::Ask(const std::string& question, std::function<void(bool agreed)> onAnswer) {
    if (!m_root) {
        return;
    }
    // Has to run before the new callback is stored, or the older asker's callback would be
    // overwritten and never called. With no question open it does nothing.
    AnswerQuestion(false);
    m_onAnswer = std::move(onAnswer);
    m_questionText->SetText(question);
    m_question->SetActive(true);
}

void DesktopHostView::AskMobileData(const std::string& size, const std::string& question,
                                    std::function<void()> onAgree) {
    // The size goes on its own line in brackets, and is left out when empty. The wrapper drops a
    // refusal, since this asker only wants to hear of agreement.
    Ask(size.empty() ? question : question + "\n(" + size + ")", [onAgree = std::move(onAgree)](bool agreed) {
        if (agreed && onAgree) {
            onAgree();
        }
    });
}

void DesktopHostView::AnswerQuestion(bool agree) {
    // The node's active flag doubles as the "question open" state, so an answer counts only once.
    if (!m_question->ActiveSelf()) {
        return;
    }
    // Closed and emptied before the callback runs: a callback that asks the next question would
    // otherwise have it hidden, or its callback cleared, right after.
    m_question->SetActive(false);
    auto onAnswer = std::move(m_onAnswer);
    m_onAnswer = nullptr;
    if (onAnswer) {
        onAnswer(agree);
    }
}

}  // namespace hall::app

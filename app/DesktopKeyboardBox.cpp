/*
 * A modal one-line text entry driven by key states and typed text rather than by a text field
 * widget. Open sets the content, the limit and the callback, and Update then edits the content
 * each frame and redraws it through Show. The entry ends in Confirm, which hands the text over, or
 * in Cancel, which drops the callback uncalled. Update consumes the Escape and Enter it acts on,
 * so it must run before other readers of the keyboard.
 */
#include "app/DesktopKeyboardBox.h"

#include "app/OverlayWidgets.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Utf8.h"

namespace hall::app {
namespace {

// Half a blink: the caret shows for this long, then hides for as long.
constexpr float kBlinkSeconds = 0.5f;
const engine::Color kInk{0.1f, 0.1f, 0.1f, 1};
const engine::Color kHintInk{0.55f, 0.55f, 0.55f, 1};

// The text cut to `maxLength` characters, never inside one.
std::string Limited(const std::string& text, int maxLength) {
    // Zero or less means no limit.
    if (maxLength <= 0) {
        return text;
    }
    size_t at = 0;
    for (int count = 0; at < text.size() && count < maxLength; ++count) {
        // Steps by whole characters, whatever their byte count: "aéb" cut to 2 keeps 3 bytes, one
        // for a and two for é.
        at += engine::DecodeUtf8At(text, at).length;
    }
    return text.substr(0, at);
}

}  // namespace

DesktopKeyboardBox::DesktopKeyboardBox(engine::Node& parent, std::shared_ptr<const engine::Font> font) {
    engine::Node& box = overlay::Stretch(parent, "KeyboardBox");
    // The dimmed backdrop takes every press: the box is modal, as a phone's keyboard is.
    overlay::Panel(box, {0, 0, 0, 0.5f}, true);
    engine::Node& panel = overlay::Rect(box, "Panel", {0.5f, 0.5f}, {0, 0}, {1400, 520});
    overlay::Panel(panel, {0.96f, 0.94f, 0.9f, 1}, true);
    engine::Node& field = overlay::Rect(panel, "Field", {0.5f, 1}, {0, -60}, {1300, 240});
    overlay::Panel(field, {1, 1, 1, 1}, true);
    engine::Node& text = overlay::Stretch(field, "txtContent");
    m_text = &overlay::Label(text, font, 48, kInk);
    m_text->SetAlignment(engine::Text::Anchor::MiddleLeft);
    overlay::TextButton(panel, "btnOK", {0.5f, 0}, {200, 50}, "确定", font).onClick.AddListener([this] {
        Confirm();
    });
    overlay::TextButton(panel, "btnCancel", {0.5f, 0}, {-200, 50}, "取消", font).onClick.AddListener([this] {
        Cancel();
    });
    m_box = &box;
    box.SetActive(false);
}

void DesktopKeyboardBox::Open(const std::string& content, const std::string& hint, int maxLength, Done done) {
    m_maxLength = maxLength;
    m_content = Limited(content, maxLength);
    m_hint = hint;
    // Opening again while the box is open replaces the earlier callback without calling it.
    m_done = std::move(done);
    m_blink = 0;
    m_box->SetActive(true);
    Show();
}

bool DesktopKeyboardBox::IsOpen() const {
    return m_box->ActiveSelf();
}

void DesktopKeyboardBox::Update(float unscaledDelta, engine::Keyboard& keyboard, const std::string& typed) {
    using Key = engine::Keyboard::Key;
    // Stands before the IsOpen test because the box is already closed when this release arrives.
    // Left alone, the release would reach the next reader as an Escape of its own.
    if (m_swallowEscapeUp && keyboard.GetKeyUp(Key::Escape)) {
        keyboard.Consume(Key::Escape);
        m_swallowEscapeUp = false;
    }
    if (!IsOpen()) {
        return;
    }
    if (keyboard.GetKeyDown(Key::Escape) || keyboard.GetKeyUp(Key::Escape)) {
        // Read before the key is consumed. If press and release fall in the same frame, both are
        // dealt with here and no later release is awaited.
        m_swallowEscapeUp = keyboard.GetKeyDown(Key::Escape) && !keyboard.GetKeyUp(Key::Escape);
        keyboard.Consume(Key::Escape);
        Cancel();
        return;
    }
    // Text typed in this frame goes in first, so a Backspace in the same frame removes from it and
    // an Enter still confirms it.
    Append(typed);
    if (keyboard.GetKeyDown(Key::Backspace)) {
        RemoveLast();
    }
    if (keyboard.GetKeyDown(Key::Enter)) {
        keyboard.Consume(Key::Enter);
        Confirm();
        return;
    }
    m_blink += unscaledDelta;
    if (m_blink >= 2 * kBlinkSeconds) {
        // Subtracting a full cycle keeps the remainder and so the rhythm: 0.98 plus 0.05 goes on
        // at 0.03.
        m_blink -= 2 * kBlinkSeconds;
    }
    Show();
}

void DesktopKeyboardBox::Confirm() {
    if (!IsOpen()) {
        return;
    }
    // The box is closed first, so IsOpen is already false when the callback runs.
    m_box->SetActive(false);
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done) {
        done(m_content);
    }
}

void DesktopKeyboardBox::Cancel() {
    m_box->SetActive(false);
    m_done = nullptr;
}

void DesktopKeyboardBox::Append(const std::string& typed) {
    // Line breaks end a one-line entry elsewhere (Enter); they are not part of the text.
    std::string clean;
    for (char c : typed) {
        if (c != '\n' && c != '\r') {
            clean += c;
        }
    }
    if (!clean.empty()) {
        // The limit applies to the joined text: with 9 of 10 characters used, typing "abc" adds
        // only the a.
        m_content = Limited(m_content + clean, m_maxLength);
    }
}

void DesktopKeyboardBox::RemoveLast() {
    size_t last = 0;
    // UTF-8 characters differ in length, so the walk starts at the front and keeps the start of
    // the last one. For "aé" that is 1, and erasing from there removes both bytes of é. Empty
    // content stays empty.
    for (size_t at = 0; at < m_content.size(); at += engine::DecodeUtf8At(m_content, at).length) {
        last = at;
    }
    m_content.erase(last);
}

void DesktopKeyboardBox::Show() {
    const bool caret = m_blink < kBlinkSeconds;
    if (m_content.empty()) {
        m_text->SetColor(kHintInk);
        // The hint is only drawn, never stored, so confirming now hands over an empty text.
        m_text->SetText((caret ? "|" : " ") + m_hint);
    } else {
        m_text->SetColor(kInk);
        m_text->SetText(m_content + (caret ? "|" : " "));
    }
}

}  // namespace hall::app

#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Font;
class Keyboard;
class Node;
class Text;
}  // namespace engine

namespace hall::app {

// The desktop stand-in for the phone's text keyboard: a box over everything with the text, a hint
// while it is empty and a blinking caret. Typed text is appended up to the maximum length (in
// characters); Backspace removes the last character; Enter or OK answers with the text; Escape or
// Cancel closes it without an answer. While it is open it takes Escape for itself, so the same
// press does not also reach the app as the back key.
class DesktopKeyboardBox {
public:
    using Done = std::function<void(const std::string& text)>;

    DesktopKeyboardBox(engine::Node& parent, std::shared_ptr<const engine::Font> font);

    // `maxLength` <= 0: no limit. A box already open is replaced (its answer is dropped).
    void Open(const std::string& content, const std::string& hint, int maxLength, Done done);
    bool IsOpen() const;
    const std::string& Content() const { return m_content; }

    // Reads this frame's keys and typed text.
    void Update(float unscaledDelta, engine::Keyboard& keyboard, const std::string& typed);
    void Confirm();
    void Cancel();

private:
    void Append(const std::string& typed);
    void RemoveLast();
    void Show();

    engine::Node* m_box = nullptr;
    engine::Text* m_text = nullptr;
    std::string m_content;
    std::string m_hint;
    int m_maxLength = 0;
    Done m_done;
    float m_blink = 0;
    // Escape went down while the box was open: its release belongs to the box as well.
    bool m_swallowEscapeUp = false;
};

}  // namespace hall::app

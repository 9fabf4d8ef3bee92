/*
 * Sorts SDL events into pointer events, key changes, text and window state. A press claims a small
 * touch id for its mouse or finger, motion looks that id up, and the release takes it out of the
 * map again, so motion or a release without a known press does nothing. Pointer events are only
 * queued in PointerInput and show up after its next Update, whereas keys and text change at once.
 * BeginFrame has to come before the frame's events, or it would clear their text.
 */
#include "engine/input/SdlInput.h"

#include <optional>
#include <set>

namespace engine {
namespace {

// SDL's touch device ids for fingers are never this one, so the mouse cannot collide with them.
constexpr int64_t kMouseDevice = -1000;

std::optional<Keyboard::Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return Keyboard::Key::Escape;
        case SDLK_AC_BACK:
            return Keyboard::Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Keyboard::Key::Enter;
        case SDLK_BACKSPACE:
            return Keyboard::Key::Backspace;
        case SDLK_F12:
            return Keyboard::Key::F12;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::SdlInput(PointerInput& pointer, Keyboard& keyboard, glm::vec2 windowSize)
    : m_pointer(pointer), m_keyboard(keyboard), m_windowSize(windowSize) {}

void SdlInput::BeginFrame() {
    // The composition is left alone, since an input method may keep it open over many frames.
    m_text.clear();
}

// A source that already holds an id gets the same one again. Otherwise the search takes the lowest
// free number: with 0 and 2 in use it returns 1.
int SdlInput::Claim(Source source) {
    if (auto it = m_ids.find(source); it != m_ids.end()) {
        return it->second;
    }
    std::set<int> used;
    for (const auto& [s, id] : m_ids) {
        used.insert(id);
    }
    int id = 0;
    // The map alone is not enough: a released source has left it while its touch is still down
    // until PointerInput applies the queued release. If the mouse lets go of 0 and a finger lands
    // in the same batch, the finger gets 1.
    while (used.count(id) > 0 || m_pointer.IsDown(id)) {
        ++id;
    }
    m_ids.emplace(source, id);
    return id;
}

int SdlInput::Take(Source source) {
    auto it = m_ids.find(source);
    if (it == m_ids.end()) {
        // Real ids start at 0, so -1 tells the caller that there is nothing to release.
        return -1;
    }
    const int id = it->second;
    m_ids.erase(it);
    return id;
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                m_pointer.Press(Claim({kMouseDevice, 0}), {event.button.x, event.button.y});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                if (const int id = Take({kMouseDevice, 0}); id >= 0) {
                    m_pointer.Release(id, {event.button.x, event.button.y});
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Without the button held the mouse has no id, so plain hovering makes no touch
                // events.
                if (auto it = m_ids.find({kMouseDevice, 0}); it != m_ids.end()) {
                    m_pointer.Move(it->second, {event.motion.x, event.motion.y});
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel reports reversed signs; undoing that keeps one direction for all
                // readers.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                m_pointer.Scroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            // Several commits may arrive in one frame, so they are appended; a commit also ends
            // the composition it came from.
            m_text += event.text.text;
            m_composition.clear();
            break;
        case SDL_TEXTEDITING:
            m_composition = event.edit.text;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                m_windowSize = {event.window.data1, event.window.data2};
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases would go to another window: end every touch here instead.
                m_pointer.ReleaseAll();
                // Forgetting the sources makes a late button-up or finger-up a no-op, and the next
                // press claims an id afresh.
                m_ids.clear();
            }
            break;
        case SDL_QUIT:
            m_quit = true;
            break;
        default:
            break;
    }
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& finger) {
    const Source source{finger.touchId, finger.fingerId};
    // Finger coordinates run from 0 to 1 across the window: 0.5 in a window 800 wide gives 400.
    const glm::vec2 position(finger.x * m_windowSize.x, finger.y * m_windowSize.y);
    if (finger.type == SDL_FINGERDOWN) {
        m_pointer.Press(Claim(source), position);
    } else if (finger.type == SDL_FINGERUP) {
        if (const int id = Take(source); id >= 0) {
            m_pointer.Release(id, position);
        }
    } else if (auto it = m_ids.find(source); it != m_ids.end()) {
        m_pointer.Move(it->second, position);
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
    const auto mapped = KeyOf(key.keysym.sym);
    // Keys outside the mapped set are dropped here; their characters can still arrive as text
    // input.
    if (!mapped) {
        return;
    }
    if (key.type == SDL_KEYDOWN) {
        m_keyboard.Press(*mapped);
    } else {
        m_keyboard.Release(*mapped);
    }
}

}  // namespace engine

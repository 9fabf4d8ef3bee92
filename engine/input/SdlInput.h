#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"

namespace engine {

// Turns SDL events into touches, keys and typed text. The mouse's left button is one touch;
// each finger of a touch screen is its own touch (SDL's mouse events made from fingers are
// skipped so a finger is not counted twice). Touch ids are the lowest free small numbers.
// Finger positions arrive normalised and are turned into window units with the window size,
// which this class follows from the window's resize events.
class SdlInput {
public:
    SdlInput(PointerInput& pointer, Keyboard& keyboard, glm::vec2 windowSize);

    // Clears the text typed in the previous frame; call once a frame before the events.
    void BeginFrame();
    void Handle(const SDL_Event& event);

    // Committed text typed this frame (UTF-8) and the text being composed by an input method.
    const std::string& Text() const { return m_text; }
    const std::string& Composition() const { return m_composition; }
    bool QuitRequested() const { return m_quit; }
    glm::vec2 WindowSize() const { return m_windowSize; }
    void SetWindowSize(glm::vec2 size) { m_windowSize = size; }

private:
    // A source of touches: the mouse (device 0, finger 0 reserved for it) or a finger.
    using Source = std::pair<int64_t, int64_t>;
    int Claim(Source source);
    int Take(Source source);
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleFinger(const SDL_TouchFingerEvent& finger);

    PointerInput& m_pointer;
    Keyboard& m_keyboard;
    glm::vec2 m_windowSize;
    std::map<Source, int> m_ids;
    std::string m_text;
    std::string m_composition;
    bool m_quit = false;
};

}  // namespace engine

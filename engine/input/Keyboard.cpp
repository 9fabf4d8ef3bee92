/*
 * Tracks held keys apart from each frame's presses and releases.
 */
#include "engine/input/Keyboard.h"

namespace engine {

void Keyboard::BeginFrame() {
    m_down.clear();
    m_up.clear();
}

void Keyboard::Press(Key key) {
    // A repeated key-down finds the key already held and adds no press.
    if (m_held.insert(key).second) {
        m_down.insert(key);
    }
}

void Keyboard::Release(Key key) {
    if (m_held.erase(key) > 0) {
        m_up.insert(key);
    }
}

void Keyboard::Consume(Key key) {
    m_down.erase(key);
    m_up.erase(key);
}

}  // namespace engine

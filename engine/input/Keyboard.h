#pragma once

#include <set>
#include <string>

namespace engine {

// Keys pressed and released during the current frame, fed by SDL events or automation commands in
// the input step and cleared at the start of the next one.
class Keyboard {
public:
    enum class Key { Escape, Back, Enter, Backspace, F12 };

    void BeginFrame();
    void Press(Key key);
    void Release(Key key);

    bool GetKeyDown(Key key) const { return m_down.count(key) > 0; }
    bool GetKeyUp(Key key) const { return m_up.count(key) > 0; }
    bool GetKey(Key key) const { return m_held.count(key) > 0; }
    // Takes this frame's press and release of the key away from later readers (an overlay that
    // handled it); whether it is held does not change.
    void Consume(Key key);

private:
    std::set<Key> m_down;
    std::set<Key> m_up;
    std::set<Key> m_held;
};

}  // namespace engine

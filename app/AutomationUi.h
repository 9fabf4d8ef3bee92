#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class EventSystem;
class Node;
class SceneLoader;
class UIFormManager;
}  // namespace engine

namespace hall::app {

class AutomationChannel;

// The automation commands that act on what is on screen: taps through the event system, raw
// pointers, and the queries of open forms and of nodes by path, text or name.
enum class PointerPhase { Down, Move, Up };

struct AutomationUi {
    engine::EventSystem& input;
    // Where raw touches go: the same path as a real finger's.
    std::function<void(PointerPhase, int, glm::vec2)> pointer;
    engine::UIFormManager& forms;
    engine::SceneLoader& scenes;

    void Register(AutomationChannel& channel);

    // "UIMain/btn_toWorship": the form's layout name (or "scene"), then the node path below it.
    engine::Node* ResolvePath(const std::string& path) const;
};

}  // namespace hall::app

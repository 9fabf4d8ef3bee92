#pragma once

#include <string>

namespace engine {
class EventSystem;
class Node;
class PointerInput;
class SceneLoader;
class UIFormManager;
}  // namespace engine

namespace hall::app {

class AutomationChannel;

// The automation commands that act on what is on screen: taps and raw pointers through the one
// pointer state (as the window's mouse and fingers go), and the queries of open forms and of nodes by path,
// text or name.
struct AutomationUi {
    engine::EventSystem& input;
    engine::PointerInput& pointer;
    engine::UIFormManager& forms;
    engine::SceneLoader& scenes;

    void Register(AutomationChannel& channel);

    // "UIMain/btn_toWorship": the form's layout name (or "scene"), then the node path below it.
    engine::Node* ResolvePath(const std::string& path) const;
};

}  // namespace hall::app

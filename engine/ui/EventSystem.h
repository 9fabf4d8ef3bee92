#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Scene;

// Routes pointer input to the UI: finds the top-most hit-testable element under the pointer (by
// canvas sorting order, then drawing order) and hands each press, drag, click and scroll to the
// nearest node on it or above it that takes that kind of event. Input arrives in window pixels
// with the origin at the top left.
class EventSystem {
public:
    void SetScreenSize(const glm::vec2& size) { m_screen = size; }
    const glm::vec2& ScreenSize() const { return m_screen; }
    void AddScene(Scene& scene);
    void RemoveScene(Scene& scene);

    void PointerDown(int pointerId, const glm::vec2& windowPos);
    void PointerMove(int pointerId, const glm::vec2& windowPos);
    void PointerUp(int pointerId, const glm::vec2& windowPos);
    void Scroll(const glm::vec2& windowPos, const glm::vec2& delta);

    // Window pixels (top left origin) to UI world space (bottom left origin) and back.
    glm::vec2 WindowToWorld(const glm::vec2& windowPos) const {
        return {windowPos.x, m_screen.y - windowPos.y};
    }
    glm::vec2 WorldToWindow(const glm::vec2& world) const { return {world.x, m_screen.y - world.y}; }

    // Hit-testable elements under a UI world point, top-most first.
    std::vector<Graphic*> RaycastAll(const glm::vec2& world) const;
    Node* RaycastTop(const glm::vec2& world) const;
    // Whether the pointer (any pointer when -1) is over a UI element. A pointer lifted is forgotten;
    // a hovering mouse counts where it was last moved.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    bool IsPointerDown(int pointerId) const;

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

private:
    glm::vec2 m_screen{1920, 1080};
    std::vector<Scene*> m_scenes;
    // Nodes may be freed between a press and its release; the links say when.
    struct Pointer {
        PointerEventData data;
        NodeRef press, rawPress, drag;
        void Save();
        void Load();
    };
    std::map<int, Pointer> m_pointers;
    std::map<int, glm::vec2> m_lastPositions;
    float m_dragThreshold = 10;
};

}  // namespace engine

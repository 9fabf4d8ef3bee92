#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Node.h"

namespace engine {

class BoxCollider;
class Camera;
class EventSystem;
class Scene;

// Routes presses to touchable scene objects: a press finds the nearest collider under the pointer
// along the camera's ray and tells the ITouchable components of its node (or of the nearest
// ancestor that has any) about the press, the pointer leaving it and the release. A press over an
// element of the UI reaches no scene object. Positions are window pixels, origin top left.
class ScenePicker {
public:
    void SetCamera(Camera* camera) { m_camera = camera; }
    void SetEventSystem(EventSystem* ui) { m_ui = ui; }
    void SetViewport(const glm::vec2& size) { m_viewport = size; }
    const glm::vec2& Viewport() const { return m_viewport; }
    void AddScene(Scene& scene);
    void RemoveScene(Scene& scene);

    void PointerDown(int pointerId, const glm::vec2& position);
    void PointerMove(int pointerId, const glm::vec2& position);
    void PointerUp(int pointerId, const glm::vec2& position);

    // The nearest active collider under the point, or null.
    BoxCollider* Pick(const glm::vec2& position) const;

private:
    Node* TouchTarget(BoxCollider& collider) const;
    template <class F>
    static void Notify(Node* node, F&& f);

    Camera* m_camera = nullptr;
    EventSystem* m_ui = nullptr;
    glm::vec2 m_viewport{1920, 1080};
    std::vector<Scene*> m_scenes;
    struct Press {
        NodeRef target;
        NodeRef collider;
        bool inside = true;
    };
    std::map<int, Press> m_presses;
};

}  // namespace engine

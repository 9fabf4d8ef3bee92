#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneServices.h"

namespace engine {

class FrameLoop;

// Owns root nodes, updates their components once a frame and frees destroyed nodes at the end of
// the frame. Only nodes under a scene are live: their components get their lifecycle calls.
class Scene {
public:
    explicit Scene(std::string name = "Scene", SceneServices* services = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    SceneServices* Services() const { return m_services; }

    Node& AddRoot(std::unique_ptr<Node> node);
    Node& CreateRoot(std::string name);
    size_t RootCount() const { return m_roots.size(); }
    Node* Root(size_t index) const { return index < m_roots.size() ? m_roots[index].get() : nullptr; }
    Node* FindRoot(std::string_view name) const;

    // Starts and updates the components of every active node (Update step of the frame).
    void Update(const FrameTime& time);
    // Frees what was destroyed during the frame (end-of-frame step).
    void EndOfFrame();
    // Hooks Update and EndOfFrame into the loop until the scene goes away.
    void Attach(FrameLoop& loop);

private:
    friend class Node;
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    std::unique_ptr<Node> TakeRoot(Node& node);
    void FreeNode(Node& node);

    std::string m_name;
    SceneServices* m_services;
    std::vector<std::unique_ptr<Node>> m_roots;
    std::vector<NodeRef> m_pendingNodes;
    std::vector<std::pair<NodeRef, Component*>> m_pendingComponents;
    FrameLoop* m_loop = nullptr;
    uint64_t m_updateHook = 0;
    uint64_t m_endHook = 0;
};

}  // namespace engine

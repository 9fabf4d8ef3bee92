#pragma once

#include <string_view>

#include "engine/base/Clock.h"

namespace engine {

class Node;
struct SceneServices;

// Behaviour attached to a node. The node owns it. Lifecycle, as the scene drives it:
// Awake once when the node first becomes active in a live scene, OnEnable / OnDisable whenever the
// component becomes (in)active, Start before its first Update, Update once a frame while active,
// OnDestroy when it is freed at the end of the frame it was destroyed in.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *m_node; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in a live scene.
    bool IsActiveAndEnabled() const;
    // The services of the scene the node lives in; null while the node is detached.
    SceneServices* Services() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(const FrameTime&) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The node's children were added, removed or reordered.
    virtual void OnTransformChildrenChanged() {}
    // The node's rectangle changed size.
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class Node;
    friend class Scene;
    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;  // OnEnable ran and OnDisable has not
    bool m_destroyPending = false;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Node;
class RectTransform;
class Scene;

// A non-owning link to a node that tells when the node has been freed.
class NodeRef {
public:
    NodeRef() = default;
    Node* Get() const { return m_alive.expired() ? nullptr : m_node; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    friend class Node;
    NodeRef(Node* node, std::weak_ptr<void> alive) : m_node(node), m_alive(std::move(alive)) {}
    Node* m_node = nullptr;
    std::weak_ptr<void> m_alive;
};

// A scene-graph node: name, active flag, ordered children, a transform and components. A node is
// owned by its parent, by a Scene (as a root) or, while detached, by a unique_ptr.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Marked as standing still with everything below it while its scene is shown (the hall's
    // building and furniture): its meshes may be merged at load. Moving such a node still draws
    // right, it only costs a rebuild of the merged meshes.
    bool IsStatic() const { return m_static; }
    void SetStatic(bool isStatic) { m_static = isStatic; }

    bool ActiveSelf() const { return m_activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy. AddChild takes a detached node; SetParent moves a node that is already owned by a
    // parent or a scene (it keeps its local transform).
    Node* Parent() const { return m_parent; }
    Node& AddChild(std::unique_ptr<Node> child);
    Node& CreateChild(std::string name);
    void SetParent(Node& parent);
    // Takes the node out of its parent or scene; the caller owns it.
    std::unique_ptr<Node> Detach();
    size_t ChildCount() const { return m_children.size(); }
    Node* Child(size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    // First direct child with that name.
    Node* Find(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Node& ancestor) const;
    Node& Root();
    // Names from the root down, joined by '/'.
    std::string Path() const;

    // Transform. Euler angles in degrees (see Euler.h). On a node with a RectTransform the local
    // position follows its anchored position.
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(const glm::vec3& position);
    const glm::vec3& LocalEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::quat LocalRotation() const;
    const glm::vec3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& scale) { m_localScale = scale; }
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Components.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyPending) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyPending) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Depth-first, this node first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : m_children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This node, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->m_parent) {
            if (T* t = n->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    RectTransform* Rect() const { return m_rect; }

    // Frees the node (and its subtree) at the end of the frame; a detached node is freed by its
    // owner. Components can be destroyed the same way.
    void Destroy();
    void DestroyComponent(Component& component);
    bool IsDestroyed() const { return m_destroyPending; }

    NodeRef Ref() { return NodeRef(this, m_alive); }
    // The scene the node's root belongs to, if any: only nodes in a scene are live.
    Scene* GetScene() const;

private:
    friend class Scene;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        auto own = GetComponents<T>();
        found.insert(found.end(), own.begin(), own.end());
        for (const auto& child : m_children) {
            child->CollectInChildren(found, includeInactive);
        }
    }
    bool ParentEffective() const;
    // Recomputes whether components should be live and runs Awake / OnEnable / OnDisable.
    void RefreshActivation();
    void ComponentActivation(Component& c, bool nodeLive);
    void NotifyChildrenChanged();
    void FreeComponents();

    std::string m_name;
    bool m_activeSelf = true;
    bool m_static = false;
    bool m_effective = false;  // active in hierarchy and in a scene
    bool m_destroyPending = false;
    Node* m_parent = nullptr;
    Scene* m_scene = nullptr;  // set on scene roots only
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    RectTransform* m_rect = nullptr;
    glm::vec3 m_localPosition{0};
    glm::vec3 m_localEuler{0};
    glm::vec3 m_localScale{1};
    std::shared_ptr<void> m_alive = std::make_shared<int>(0);
};

}  // namespace engine

/*
 * Keeps a tree of named nodes with transforms and components, and turns changes in it into
 * component callbacks. A parent owns its children, and the scene is found through the root.
 * m_activeSelf is a node's own switch; m_effective caches that switch combined with the ancestors'
 * and with presence in a scene. Switching, attaching and detaching lead to RefreshActivation,
 * which walks down the tree and calls ComponentActivation where the cached result changed.
 * Transforms are stored locally, and world values are computed on each call by walking up the
 * parents.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Euler.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() {
    // Children go first so that a child's OnDestroy can still see its parent.
    m_children.clear();
    m_components.clear();
}

// Looks at the switches alone, so a detached tree can answer true here while m_effective is false.
bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_activeSelf) {
            return false;
        }
    }
    return true;
}

void Node::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RefreshActivation();
    if (m_parent) {
        m_parent->NotifyChildrenChanged();
    }
}

bool Node::ParentEffective() const {
    if (m_parent) {
        return m_parent->m_effective;
    }
    return m_scene != nullptr;
}

void Node::ComponentActivation(Component& c, bool nodeLive) {
    if (nodeLive && !c.m_awoken) {
        // Set before Awake, so that a SetEnabled call inside Awake does not run it a second time.
        c.m_awoken = true;
        c.Awake();
    }
    // Worked out after Awake, which may have disabled the component. A disabled component still
    // gets Awake, but no OnEnable.
    const bool shouldBeLive = nodeLive && c.m_enabled && !c.m_destroyPending;
    if (shouldBeLive && !c.m_live) {
        c.m_live = true;
        c.OnEnable();
    } else if (!shouldBeLive && c.m_live) {
        c.m_live = false;
        c.OnDisable();
    }
}

void Node::RefreshActivation() {
    const bool effective = m_activeSelf && ParentEffective();
    if (effective != m_effective) {
        m_effective = effective;
        // Snapshot: a callback may add components.
        std::vector<Component*> components;
        for (auto& c : m_components) {
            components.push_back(c.get());
        }
        for (Component* c : components) {
            ComponentActivation(*c, effective);
        }
    }
    // By index, because a callback may append children and so move the vector's storage.
    for (size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->RefreshActivation();
    }
}

void Node::NotifyChildrenChanged() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        m_components[i]->OnTransformChildrenChanged();
    }
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    if (!child || child->m_parent || child->m_scene) {
        throw std::logic_error("AddChild takes a detached node");
    }
    Node& ref = *child;
    // The link must stand before RefreshActivation, which asks the parent for its state.
    child->m_parent = this;
    m_children.push_back(std::move(child));
    ref.RefreshActivation();
    NotifyChildrenChanged();
    return ref;
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::Detach() {
    if (m_scene) {
        return m_scene->TakeRoot(*this);
    }
    if (!m_parent) {
        return nullptr;
    }
    Node* parent = m_parent;
    auto it = std::find_if(parent->m_children.begin(), parent->m_children.end(),
                           [this](const auto& c) { return c.get() == this; });
    // self owns the node from here on, so erasing the slot does not free it.
    std::unique_ptr<Node> self = std::move(*it);
    parent->m_children.erase(it);
    m_parent = nullptr;
    // With neither parent nor scene the subtree is no longer effective, so its live components get
    // OnDisable now.
    RefreshActivation();
    parent->NotifyChildrenChanged();
    return self;
}

void Node::SetParent(Node& parent) {
    if (&parent == m_parent) {
        return;
    }
    if (&parent == this || parent.IsChildOf(*this)) {
        throw std::logic_error("a node cannot be moved under itself");
    }
    // For a node that had a parent, live components get OnDisable here and OnEnable again once
    // under an active parent. The local transform is not recomputed, so the node's world placement
    // follows the new parent.
    std::unique_ptr<Node> self = Detach();
    if (!self) {
        throw std::logic_error("SetParent moves an owned node; use AddChild for a detached one");
    }
    parent.AddChild(std::move(self));
}

Node* Node::Find(std::string_view name) const {
    for (const auto& c : m_children) {
        if (c->m_name == name) {
            return c.get();
        }
    }
    return nullptr;
}

int Node::SiblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    const auto& siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    const int count = static_cast<int>(siblings.size());
    const int from = SiblingIndex();
    // index is the place after the move, limited to the siblings there are: among four, 99 becomes
    // 3. In A B C D, moving A to 2 leaves B C D and then gives B C A D.
    const int to = std::clamp(index, 0, count - 1);
    if (from == to) {
        return;
    }
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    m_parent->NotifyChildrenChanged();
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(m_parent ? static_cast<int>(m_parent->m_children.size()) - 1 : 0);
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = m_parent; n; n = n->m_parent) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

Node& Node::Root() {
    Node* n = this;
    while (n->m_parent) {
        n = n->m_parent;
    }
    return *n;
}

std::string Node::Path() const {
    std::string path = m_name;
    for (const Node* n = m_parent; n; n = n->m_parent) {
        path = n->m_name + "/" + path;
    }
    return path;
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->m_parent) {
        n = n->m_parent;
    }
    return n->m_scene;
}

glm::vec3 Node::LocalPosition() const {
    // With a rectangle, x and y come from its layout and only z is the stored one.
    if (m_rect) {
        const glm::vec2 p = m_rect->LocalPivotPosition();
        return {p.x, p.y, m_localPosition.z};
    }
    return m_localPosition;
}

void Node::SetLocalPosition(const glm::vec3& position) {
    if (m_rect) {
        m_rect->SetLocalPivotPosition({position.x, position.y});
    }
    m_localPosition = position;
}

void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    m_localEuler = degrees;
}

glm::quat Node::LocalRotation() const {
    return EulerToQuat(m_localEuler);
}

glm::mat4 Node::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), LocalPosition());
    m *= glm::mat4_cast(LocalRotation());
    return glm::scale(m, m_localScale);
}

glm::mat4 Node::WorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (const Node* n = m_parent; n; n = n->m_parent) {
        // Parents multiply from the left, so a point passes through the node's own transform first
        // and the root's last.
        m = n->LocalMatrix() * m;
    }
    return m;
}

glm::vec3 Node::Position() const {
    return glm::vec3(WorldMatrix()[3]);
}

void Node::SetPosition(const glm::vec3& position) {
    if (!m_parent) {
        SetLocalPosition(position);
        return;
    }
    SetLocalPosition(m_parent->InverseTransformPoint(position));
}

glm::quat Node::Rotation() const {
    glm::quat q = LocalRotation();
    for (const Node* n = m_parent; n; n = n->m_parent) {
        q = n->LocalRotation() * q;
    }
    return q;
}

glm::vec3 Node::EulerAngles() const {
    return QuatToEuler(Rotation());
}

void Node::SetEulerAngles(const glm::vec3& degrees) {
    glm::quat target = EulerToQuat(degrees);
    if (m_parent) {
        // World rotation is parent * local, so the parent's inverse on the left gives the local
        // part. Going through QuatToEuler wraps the angles: -90 about y is stored as 270, whereas
        // SetLocalEulerAngles keeps -90.
        target = glm::inverse(m_parent->Rotation()) * target;
    }
    m_localEuler = QuatToEuler(target);
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

Component& Node::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    component->m_node = this;
    // The first rectangle added supplies the node's x and y; a later one does not replace it.
    if (auto* rect = dynamic_cast<RectTransform*>(component.get()); rect && !m_rect) {
        m_rect = rect;
    }
    // The node owns the component before activation, so Awake and OnEnable run with it in place.
    m_components.push_back(std::move(component));
    ComponentActivation(ref, m_effective);
    return ref;
}

void Node::Destroy() {
    if (m_destroyPending) {
        return;
    }
    Scene* scene = GetScene();
    if (!scene) {
        throw std::logic_error("a detached node is freed by its owner");
    }
    m_destroyPending = true;
    scene->QueueDestroy(*this);
}

void Node::DestroyComponent(Component& component) {
    if (component.m_destroyPending) {
        return;
    }
    // Set first, because it makes ComponentActivation treat the component as no longer live and
    // call OnDisable straight away.
    component.m_destroyPending = true;
    ComponentActivation(component, m_effective);
    if (Scene* scene = GetScene()) {
        scene->QueueDestroy(component);
        return;
    }
    std::erase_if(m_components, [&](const auto& c) { return c.get() == &component; });
}

// Ends components from the leaves up: children first, then OnDisable for those still live and
// OnDestroy for those that had Awake.
void Node::FreeComponents() {
    for (auto& child : m_children) {
        child->FreeComponents();
    }
    for (auto& c : m_components) {
        if (c->m_live) {
            c->m_live = false;
            c->OnDisable();
        }
        if (c->m_awoken) {
            c->OnDestroy();
        }
    }
    // Components are freed after the whole loop, so callbacks can still reach their neighbours.
    // m_rect points at one of them and is reset before they go.
    m_effective = false;
    m_rect = nullptr;
    m_components.clear();
}

}  // namespace engine

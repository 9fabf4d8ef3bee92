/*
 * Keeps the root nodes and drives their components through a frame. Update first gathers the live
 * components and then calls them, while destroy requests only join one of two queues. EndOfFrame
 * empties those queues, and that is where queued components and nodes are really freed. AddRoot
 * and TakeRoot move a whole tree into and out of the live state.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/base/FrameLoop.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Scene::Scene(std::string name, SceneServices* services) : m_name(std::move(name)), m_services(services) {}

Scene::~Scene() {
    // The hooks capture this, so they are removed before anything is torn down; an attached loop
    // must outlive the scene.
    if (m_loop) {
        m_loop->Remove(m_updateHook);
        m_loop->Remove(m_endHook);
    }
    for (auto& root : m_roots) {
        root->FreeComponents();
    }
    m_roots.clear();
}

void Scene::Attach(FrameLoop& loop) {
    m_loop = &loop;
    m_updateHook = loop.Add(FramePhase::Update, [this](const FrameTime& t) { Update(t); });
    m_endHook = loop.Add(
        FramePhase::EndOfFrame, [this](const FrameTime&) { EndOfFrame(); }, 100);
}

Node& Scene::AddRoot(std::unique_ptr<Node> node) {
    Node& ref = *node;
    // Set before RefreshActivation, which makes components live only when the node belongs to a
    // scene.
    node->m_scene = this;
    m_roots.push_back(std::move(node));
    ref.RefreshActivation();
    return ref;
}

Node& Scene::CreateRoot(std::string name) {
    return AddRoot(std::make_unique<Node>(std::move(name)));
}

Node* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : m_roots) {
        if (r->Name() == name) {
            return r.get();
        }
    }
    return nullptr;
}

std::unique_ptr<Node> Scene::TakeRoot(Node& node) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& r) { return r.get() == &node; });
    if (it == m_roots.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> taken = std::move(*it);
    m_roots.erase(it);
    taken->m_scene = nullptr;
    taken->RefreshActivation();
    return taken;
}

namespace {

// Lists a node's components before those of its children. An inactive or destroyed node cuts off
// its whole subtree.
void CollectLive(Node& node, std::vector<Component*>& out) {
    if (!node.ActiveSelf() || node.IsDestroyed()) {
        return;
    }
    for (const auto& c : node.Components()) {
        if (c->IsActiveAndEnabled()) {
            out.push_back(c.get());
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        CollectLive(*node.Child(i), out);
    }
}

}  // namespace

// Works on a snapshot, so components may add nodes while it runs; what they add gets its first
// Update in a later call.
void Scene::Update(const FrameTime& time) {
    std::vector<Component*> live;
    for (auto& root : m_roots) {
        CollectLive(*root, live);
    }
    // Nodes are only freed at the end of the frame, so the pointers stay valid; a component that
    // was disabled or destroyed meanwhile is skipped.
    for (Component* c : live) {
        if (!c->IsActiveAndEnabled() || c->m_destroyPending) {
            continue;
        }
        // Start runs once, just before the first Update. The active check is repeated after it
        // because Start may disable the component.
        if (!c->m_started) {
            c->m_started = true;
            c->Start();
        }
        if (c->IsActiveAndEnabled()) {
            c->Update(time);
        }
    }
}

void Scene::QueueDestroy(Node& node) {
    m_pendingNodes.push_back(node.Ref());
}

// The ref guards the raw pointer: if the node is freed first, EndOfFrame skips the entry without
// touching the component.
void Scene::QueueDestroy(Component& component) {
    m_pendingComponents.emplace_back(component.GetNode().Ref(), &component);
}

void Scene::FreeNode(Node& node) {
    node.FreeComponents();
    std::unique_ptr<Node> owned = node.Detach();
    owned.reset();
}

void Scene::EndOfFrame() {
    // OnDestroy handlers may destroy more; loop until nothing is left.
    while (!m_pendingNodes.empty() || !m_pendingComponents.empty()) {
        // Moved out so that handlers queue into fresh lists, which the next round picks up.
        auto components = std::move(m_pendingComponents);
        m_pendingComponents.clear();
        for (auto& [ref, component] : components) {
            if (Node* node = ref.Get()) {
                if (component->m_awoken) {
                    component->OnDestroy();
                }
                // m_rect points at a component owned by the list below, so it must be cleared
                // before the erase frees that component.
                if (static_cast<Component*>(node->m_rect) == component) {
                    node->m_rect = nullptr;
                }
                std::erase_if(node->m_components,
                              [dead = component](const auto& c) { return c.get() == dead; });
            }
        }
        auto nodes = std::move(m_pendingNodes);
        m_pendingNodes.clear();
        // When a parent and its child are both queued, freeing the parent first expires the
        // child's ref, and the child is skipped.
        for (auto& ref : nodes) {
            if (Node* node = ref.Get()) {
                FreeNode(*node);
            }
        }
    }
}

}  // namespace engine

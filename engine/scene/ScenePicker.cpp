/*
 * Turns pointer events into touch callbacks on scene nodes. PointerDown picks a collider, finds
 * the node that handles touches and records both in m_presses under the pointer id; PointerMove
 * and PointerUp act on that record alone. The record holds NodeRefs, so a node freed during the
 * press resolves to null and Notify skips it.
 */
#include "engine/scene/ScenePicker.h"

#include <algorithm>

#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ITouchable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void ScenePicker::AddScene(Scene& scene) {
    // Keeps each scene in the list once. The list holds plain pointers, so a scene has to be
    // removed before it is destroyed.
    if (std::find(m_scenes.begin(), m_scenes.end(), &scene) == m_scenes.end()) {
        m_scenes.push_back(&scene);
    }
}

void ScenePicker::RemoveScene(Scene& scene) {
    std::erase(m_scenes, &scene);
}

BoxCollider* ScenePicker::Pick(const glm::vec2& position) const {
    if (!m_camera || !m_camera->IsActiveAndEnabled()) {
        return nullptr;
    }
    const Ray ray = m_camera->ScreenPointToRay(position, m_viewport);
    BoxCollider* best = nullptr;
    float bestDistance = 0;
    for (Scene* scene : m_scenes) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            for (BoxCollider* c : scene->Root(i)->GetComponentsInChildren<BoxCollider>()) {
                if (!c->Enabled()) {
                    continue;
                }
                // The first hit is taken whatever its distance within the far plane, later ones
                // only if strictly nearer: hits at 5, 3 and 3 leave the second as best.
                if (auto d = c->Raycast(ray);
                    d && *d <= m_camera->farClipPlane && (!best || *d < bestDistance)) {
                    best = c;
                    bestDistance = *d;
                }
            }
        }
    }
    return best;
}

// Stops at the first node with an ITouchable, even a disabled one. Notify does the active check
// later, so such a node still takes the press from its ancestors.
Node* ScenePicker::TouchTarget(BoxCollider& collider) const {
    for (Node* n = &collider.GetNode(); n; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            if (dynamic_cast<ITouchable*>(c.get())) {
                return n;
            }
        }
    }
    return nullptr;
}

template <class F>
void ScenePicker::Notify(Node* node, F&& f) {
    if (!node) {
        return;
    }
    // Copy first: a handler may add or remove components.
    std::vector<ITouchable*> targets;
    for (const auto& c : node->Components()) {
        if (auto* t = dynamic_cast<ITouchable*>(c.get()); t && c->IsActiveAndEnabled()) {
            targets.push_back(t);
        }
    }
    for (ITouchable* t : targets) {
        f(*t);
    }
}

void ScenePicker::PointerDown(int pointerId, const glm::vec2& position) {
    // Drops a leftover press of this id, so a press that lands on the UI or on nothing cannot
    // inherit the old target.
    m_presses.erase(pointerId);
    if (m_ui && m_ui->RaycastTop(m_ui->WindowToWorld(position))) {
        return;
    }
    BoxCollider* hit = Pick(position);
    if (!hit) {
        return;
    }
    Node* target = TouchTarget(*hit);
    if (!target) {
        return;
    }
    m_presses[pointerId] = Press{target->Ref(), hit->GetNode().Ref(), true};
    Notify(target, [pointerId](ITouchable& t) { t.OnTouchDown(pointerId); });
}

void ScenePicker::PointerMove(int pointerId, const glm::vec2& position) {
    auto it = m_presses.find(pointerId);
    // Once left, a press stays outside: OnTouchExit comes at most once, and returning to the
    // collider changes nothing.
    if (it == m_presses.end() || !it->second.inside) {
        return;
    }
    BoxCollider* hit = Pick(position);
    // Compares nodes, so sliding to another collider of the same node does not count as leaving.
    if (hit && &hit->GetNode() == it->second.collider.Get()) {
        return;
    }
    it->second.inside = false;
    Notify(it->second.target.Get(), [](ITouchable& t) { t.OnTouchExit(); });
}

void ScenePicker::PointerUp(int pointerId, const glm::vec2& position) {
    // Checks the release position first, so letting go elsewhere sends OnTouchExit before
    // OnTouchUp.
    PointerMove(pointerId, position);
    auto it = m_presses.find(pointerId);
    if (it == m_presses.end()) {
        return;
    }
    Node* target = it->second.target.Get();
    // Erased before the handlers run, so a press they start under the same id is kept; the target
    // is read first because erasing destroys the record.
    m_presses.erase(it);
    Notify(target, [](ITouchable& t) { t.OnTouchUp(); });
}

}  // namespace engine

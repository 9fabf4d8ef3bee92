/*
 * Turns pointer input into handler calls. A press casts into the scenes, picks the nodes that take
 * it and keeps them in m_pointers until the release. Moves compare against that record and start a
 * drag once the threshold is reached; a release first runs as a move, then sends up, click and end
 * of drag as they apply. Since handlers may destroy nodes, the record's node pointers are stored
 * through Save after a press or move and fetched through Load before their next use.
 * m_lastPositions also follows pointers that are not pressed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Hit {
    Graphic* graphic;
    int order;
    int drawIndex;
};

// Visits a node's own graphics before its children, so drawIndex runs in depth-first order and a
// child's graphic gets a higher number than its parent's. The counter is shared by the whole cast.
void Collect(Node& node, const glm::vec2& world, int& drawIndex, std::vector<Hit>& hits) {
    if (!node.ActiveSelf() || node.IsDestroyed()) {
        return;
    }
    if (auto* mask = node.GetComponent<RectMask2D>();
        mask && mask->IsActiveAndEnabled() && node.Rect() && !node.Rect()->WorldRect().Contains(world)) {
        return;  // clipped away, children included
    }
    for (const auto& c : node.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g) {
            continue;
        }
        ++drawIndex;
        if (g->IsActiveAndEnabled() && g->RaycastTarget() && node.Rect() && g->Raycast(world) &&
            CanvasGroup::AllowsRaycasts(node)) {
            // A graphic with no canvas on its node or above cannot be hit.
            if (Canvas* canvas = Canvas::Of(node)) {
                hits.push_back({g, canvas->EffectiveSortingOrder(), drawIndex});
            }
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(*node.Child(i), world, drawIndex, hits);
    }
}

}  // namespace

void EventSystem::Pointer::Save() {
    press = data.pointerPress ? data.pointerPress->Ref() : NodeRef();
    rawPress = data.rawPointerPress ? data.rawPointerPress->Ref() : NodeRef();
    drag = data.pointerDrag ? data.pointerDrag->Ref() : NodeRef();
}

void EventSystem::Pointer::Load() {
    data.pointerPress = press.Get();
    data.rawPointerPress = rawPress.Get();
    data.pointerDrag = drag.Get();
}

void EventSystem::AddScene(Scene& scene) {
    // A scene listed twice would have its graphics hit twice. Later scenes win ties in sorting
    // order, as their draw indices are higher.
    if (std::find(m_scenes.begin(), m_scenes.end(), &scene) == m_scenes.end()) {
        m_scenes.push_back(&scene);
    }
}

void EventSystem::RemoveScene(Scene& scene) {
    std::erase(m_scenes, &scene);
}

std::vector<Graphic*> EventSystem::RaycastAll(const glm::vec2& world) const {
    std::vector<Hit> hits;
    int drawIndex = 0;
    for (Scene* scene : m_scenes) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            Collect(*scene->Root(i), world, drawIndex, hits);
        }
    }
    // Order 1 with index 3 comes before order 0 with index 9; within one order the later drawn is
    // on top.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.order != b.order) {
            return a.order > b.order;
        }
        return a.drawIndex > b.drawIndex;
    });
    std::vector<Graphic*> result;
    for (const auto& h : hits) {
        result.push_back(h.graphic);
    }
    return result;
}

Node* EventSystem::RaycastTop(const glm::vec2& world) const {
    auto hits = RaycastAll(world);
    return hits.empty() ? nullptr : &hits.front()->GetNode();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, pos] : m_lastPositions) {
        // Casts afresh at the stored position, so UI that has appeared under a resting mouse
        // counts.
        if ((pointerId == -1 || id == pointerId) && RaycastTop(pos)) {
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return m_pointers.count(pointerId) > 0;
}

void EventSystem::PointerDown(int pointerId, const glm::vec2& windowPos) {
    const glm::vec2 world = WindowToWorld(windowPos);
    m_lastPositions[pointerId] = world;
    Pointer& pointer = m_pointers[pointerId];
    // Clears what an earlier press with this id left.
    pointer = Pointer{};
    PointerEventData& data = pointer.data;
    data.pointerId = pointerId;
    data.position = world;
    data.pressPosition = world;
    data.eligibleForClick = true;
    Node* hit = RaycastTop(world);
    data.pointerCurrentRaycast = hit;
    data.rawPointerPress = hit;
    // OnPointerDown runs before pointerPress and pointerDrag are set, so a handler sees both as
    // null.
    Node* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // A node that takes only clicks still has to own the press, or PointerUp would find no match
    // for it.
    if (!pressed) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    }
    data.pointerPress = pressed;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    pointer.Save();
}

void EventSystem::PointerMove(int pointerId, const glm::vec2& windowPos) {
    const glm::vec2 world = WindowToWorld(windowPos);
    m_lastPositions[pointerId] = world;
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) {
        return;
    }
    Pointer& pointer = it->second;
    pointer.Load();
    PointerEventData& data = pointer.data;
    data.delta = world - data.position;
    data.position = world;
    data.pointerCurrentRaycast = RaycastTop(world);
    if (!data.pointerDrag) {
        pointer.Save();
        return;
    }
    if (!data.dragging) {
        const glm::vec2 moved = world - data.pressPosition;
        // With the default 10, a move of (6, 8) gives 100 and starts the drag; (6, 7) gives 85 and
        // does not.
        if (moved.x * moved.x + moved.y * moved.y < m_dragThreshold * m_dragThreshold) {
            pointer.Save();
            return;
        }
        // The drag starts; a press on something that does not drag is let go.
        if (data.pointerPress != data.pointerDrag) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
        data.eligibleForClick = false;
        data.dragging = true;
        // The first delta covers the whole way from the press: pressed at x 100, moves to 104 and
        // then 112 give 12, not 8, so no distance is lost.
        data.delta = world - data.pressPosition;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set again because OnBeginDrag may have changed it.
        data.delta = world - data.pressPosition;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
    pointer.Save();
}

void EventSystem::PointerUp(int pointerId, const glm::vec2& windowPos) {
    // Brings the position and the raycast up to date, and may itself start the drag.
    PointerMove(pointerId, windowPos);
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) {
        return;
    }
    it->second.Load();
    // Copied, and the record erased, before the handlers run: IsPointerDown is already false for
    // them and the data outlives the record.
    PointerEventData data = it->second.data;
    m_pointers.erase(it);
    // A lifted finger is nowhere: its last place must not count as being over the UI later.
    m_lastPositions.erase(pointerId);
    data.delta = glm::vec2(0);
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast);
    // A click needs press and release to lead to the same node: parts of one button count as that
    // button, a neighboring button does not.
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag,
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

// Needs no press and keeps no record; the nearest scroll handler on or above the hit node gets the
// event.
void EventSystem::Scroll(const glm::vec2& windowPos, const glm::vec2& delta) {
    PointerEventData data;
    data.position = WindowToWorld(windowPos);
    data.scrollDelta = delta;
    data.pointerCurrentRaycast = RaycastTop(data.position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast,
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine

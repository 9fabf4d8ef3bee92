/*
 * Queues layouts that need work and rebuilds them in one go. A mark climbs to the outermost group
 * that controls the rectangle, and Update rebuilds each queued root, then the queued graphics.
 * Each rebuild finishes x before it starts y, collecting sizes from the children up and applying
 * them from the parent down. The queue and the depth counter are shared by all rebuilder objects.
 */
#include <algorithm>
#include <vector>

#include "engine/base/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Marks raised while a layout is being applied are the layout's own doing.
int g_rebuildDepth = 0;
// Holds node references rather than plain pointers, because a node can go away between its mark
// and the rebuild.
std::vector<NodeRef>& Pending() {
    static std::vector<NodeRef> pending;
    return pending;
}

// Unlike HasController, this ignores controllers that only size their own node.
bool HasGroup(const Node& node) {
    for (const auto& c : node.Components()) {
        auto* controller = dynamic_cast<ILayoutController*>(c.get());
        if (controller && controller->ControlsChildren() && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

bool HasController(const Node& node) {
    for (const auto& c : node.Components()) {
        if (dynamic_cast<ILayoutController*>(c.get()) && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Visits children first, because a group adds up sizes its children must already have computed.
// Below the root it descends only through groups, since other nodes don't total their children.
void Calculate(Node& node, int axis, bool isRoot) {
    if (!node.ActiveInHierarchy() || !node.Rect()) {
        return;
    }
    if (isRoot || HasGroup(node)) {
        for (size_t i = 0; i < node.ChildCount(); ++i) {
            Calculate(*node.Child(i), axis, false);
        }
    }
    for (const auto& c : node.Components()) {
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && c->IsActiveAndEnabled()) {
            axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
        }
    }
}

// Works from the parent down, because a child's layout divides the size its parent has just given
// it.
void Control(Node& node, int axis) {
    if (!node.ActiveInHierarchy() || !node.Rect()) {
        return;
    }
    std::vector<ILayoutController*> self, groups;
    for (const auto& c : node.Components()) {
        if (auto* l = dynamic_cast<ILayoutController*>(c.get()); l && c->IsActiveAndEnabled()) {
            (l->IsSelfController() ? self : groups).push_back(l);
        }
    }
    // A self controller may resize this node, so it runs before the groups share that size out.
    for (auto* l : self) {
        axis == 0 ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
    }
    for (auto* l : groups) {
        axis == 0 ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Control(*node.Child(i), axis);
    }
}

}  // namespace

namespace {

// The value of the highest-priority layout element on the node that gives one (negative means
// "none"); equal priorities take the largest.
template <class Read>
float PrioritisedSize(const Node& node, Read read) {
    // Zero is the answer when no element has an opinion. Priority starts below 0 so that the
    // default priority can win.
    float value = 0;
    int priority = -1;
    for (const auto& c : node.Components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->IsActiveAndEnabled()) {
            continue;
        }
        const float v = read(*e);
        if (v < 0) {
            continue;
        }
        // A higher priority replaces the value even with a smaller one: 300 at priority 0 gives
        // way to 120 at priority 1.
        if (e->LayoutPriority() > priority) {
            value = v;
            priority = e->LayoutPriority();
        } else if (e->LayoutPriority() == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const Node& node, int axis) {
    return PrioritisedSize(
        node, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const Node& node, int axis) {
    float value = PrioritisedSize(node, [axis](const ILayoutElement& e) {
        return std::max(axis == 0 ? e.MinWidth() : e.MinHeight(),
                        axis == 0 ? e.PreferredWidth() : e.PreferredHeight());
    });
    // The minimum can come from another element: a preferred 50 at priority 1 with no minimum is
    // still raised to a minimum of 80 given at priority 0.
    return std::max(value, GetMinSize(node, axis));
}

float LayoutUtility::GetFlexibleSize(const Node& node, int axis) {
    return PrioritisedSize(
        node, [axis](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (g_rebuildDepth > 0) {
        return;
    }
    Node* root = &rect.GetNode();
    // Climb while the parent lays out its children: the outermost such layout is rebuilt.
    for (Node* n = root->Parent(); n && n->Rect() && HasGroup(*n); n = n->Parent()) {
        root = n;
    }
    if (!HasController(*root) && root->Parent() && root->Parent()->Rect() && HasGroup(*root->Parent())) {
        root = root->Parent();
    }
    auto& pending = Pending();
    // Many marks for one root in a frame lead to a single rebuild.
    for (const auto& ref : pending) {
        if (ref.Get() == root) {
            return;
        }
    }
    pending.push_back(root->Ref());
}

// Widths are applied before heights are calculated, because a height can depend on the final
// width, as in a flexible grid. The depth is a counter, so a nested call doesn't let marks through
// before the outer one ends.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    ++g_rebuildDepth;
    Node& node = rect.GetNode();
    Calculate(node, 0, true);
    Control(node, 0);
    Calculate(node, 1, true);
    Control(node, 1);
    --g_rebuildDepth;
}

void LayoutRebuilder::Update() {
    // Takes the queue away first, so marks raised by the graphics step below land in a fresh list
    // and wait for the next Update. The clear is needed because a moved-from vector has no
    // guaranteed content.
    auto pending = std::move(Pending());
    Pending().clear();
    // Parents before children, so that an outer layout settles the sizes first.
    std::vector<Node*> nodes;
    for (const auto& ref : pending) {
        if (Node* n = ref.Get(); n && n->Rect() && !n->IsDestroyed()) {
            nodes.push_back(n);
        }
    }
    auto depth = [](const Node* n) {
        int d = 0;
        for (; n->Parent(); n = n->Parent()) {
            ++d;
        }
        return d;
    };
    // The stable sort keeps the order of marking among nodes at equal depth.
    std::stable_sort(nodes.begin(), nodes.end(), [&](Node* a, Node* b) { return depth(a) < depth(b); });
    for (Node* n : nodes) {
        // Checked just before the rebuild; an inactive root is dropped from the queue, not kept
        // for later.
        if (n->ActiveInHierarchy()) {
            ForceRebuildLayoutImmediate(*n->Rect());
        }
    }
    // Comes last so that graphics are built with their final rectangles.
    Graphic::RebuildDirtyGraphics();
}

// The hook captures this object, so it must be removed before the object goes; the loop has to
// outlive the rebuilder.
LayoutRebuilder::~LayoutRebuilder() {
    if (m_loop) {
        m_loop->Remove(m_hook);
    }
}

// Attach once per rebuilder, as only one hook is remembered for removal.
void LayoutRebuilder::Attach(FrameLoop& loop) {
    m_loop = &loop;
    // After the tweens of the same step (order 0), which move and resize rectangles.
    m_hook = loop.Add(
        FramePhase::Tweens, [this](const FrameTime&) { Update(); }, 100);
}

// Counts the shared queue, including references whose node has since gone.
size_t LayoutRebuilder::PendingCount() const {
    return Pending().size();
}

}  // namespace engine

/*
 * Works out the sorting, scale and group state of UI nodes by walking up their parents; only the
 * scaler remembers a result, its last window size and scale. A nested canvas passes the sorting
 * question upward until a root or an override answers it. The scaler applies itself on Awake and
 * again when the window size differs from the one last applied.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* Canvas::Of(const Node& node) {
    return node.GetComponentInParent<Canvas>();
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, since Of on this node would find this canvas itself.
    Node* parent = GetNode().Parent();
    return !parent || !Of(*parent);
}

int Canvas::EffectiveSortingOrder() const {
    if (m_overrideSorting || IsRootCanvas()) {
        return m_sortingOrder;
    }
    // Not a root, so there is a parent with a canvas on it or above it.
    return Of(*GetNode().Parent())->EffectiveSortingOrder();
}

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (!c->IsRootCanvas()) {
        c = Of(*c->GetNode().Parent());
    }
    return c;
}

float CanvasScaler::ScaleFor(const glm::vec2& screen, const glm::vec2& reference, float match) {
    // A zero or negative size has no finite log2, and Apply divides by the result.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1;
    }
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // A 3840x1080 window on 1920x1080 at match 0.5: the logs 1 and 0 blend to 0.5, a scale of
    // about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

void CanvasScaler::Apply(const glm::vec2& screen) {
    m_applied = screen;
    m_scale = ScaleFor(screen, m_reference, m_match);
    Node& node = GetNode();
    RectTransform* rect = node.Rect();
    if (!rect) {
        rect = &node.AddComponent<RectTransform>();
    }
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(screen * 0.5f);
    // At 3840x2160 and scale 2 the size is 1920x1080 units, which the node's scale turns back into
    // window pixels.
    rect->SetSizeDelta(screen / m_scale);
    node.SetLocalScale({m_scale, m_scale, m_scale});
}

void CanvasScaler::Awake() {
    if (auto* services = Services(); services && services->Input) {
        Apply(services->Input->ScreenSize());
    }
}

void CanvasScaler::Update(const FrameTime&) {
    if (auto* services = Services();
        services && services->Input && services->Input->ScreenSize() != m_applied) {
        Apply(services->Input->ScreenSize());
    }
}

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float alpha = 1;
    for (const Node* n = &node; n; n = n->Parent()) {
        if (auto* g = n->GetComponent<CanvasGroup>()) {
            alpha *= g->m_alpha;
            if (g->m_ignoreParentGroups) {
                break;
            }
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            if (!g->m_interactable) {
                return false;
            }
            // Checked after the group's own switch, so a group that ignores its parents can still
            // forbid.
            if (g->m_ignoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            if (!g->m_blocksRaycasts) {
                return false;
            }
            if (g->m_ignoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

}  // namespace engine

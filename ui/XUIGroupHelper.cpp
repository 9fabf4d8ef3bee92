/*
 * Keeps a UI group's canvas sorted by the group's depth and stretched over its parent. The canvas
 * is found or added on first need, so SetDepth works even before Awake.
 */
#include "ui/XUIGroupHelper.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hall {

void XUIGroupHelper::EnsureCanvas() {
    if (!m_CachedCanvas) {
        m_CachedCanvas = GetNode().GetComponent<engine::Canvas>();
        if (!m_CachedCanvas) {
            m_CachedCanvas = &GetNode().AddComponent<engine::Canvas>();
        }
    }
}

void XUIGroupHelper::Awake() {
    EnsureCanvas();
}

void XUIGroupHelper::Start() {
    EnsureCanvas();
    m_CachedCanvas->SetOverrideSorting(true);
    // Applies the stored depth again, so one set before Start is kept: depth 3 gives 30000.
    m_CachedCanvas->SetSortingOrder(DepthFactor * m_Depth);
    engine::RectTransform* rect = GetNode().Rect();
    if (!rect) {
        rect = &GetNode().AddComponent<engine::RectTransform>();
    }
    rect->StretchToParent();
}

void XUIGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    EnsureCanvas();
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(DepthFactor * depth);
}

}  // namespace hall

#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Node;

// A drawing layer. A root canvas (or a nested one that overrides sorting) has its own sorting
// order; any other nested canvas draws with its parent canvas. Higher orders are on top.
class Canvas : public Component {
public:
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }

    bool IsRootCanvas() const;
    // The order this canvas actually draws with.
    int EffectiveSortingOrder() const;
    Canvas* RootCanvas();

    // The nearest canvas on the node or above it.
    static Canvas* Of(const Node& node);

private:
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
};

// Scales a root canvas to the window: the layout is made for a reference resolution and the
// scale is blended between matching the width (0) and the height (1), in log space.
class CanvasScaler : public Component {
public:
    glm::vec2 ReferenceResolution() const { return m_reference; }
    void SetReferenceResolution(const glm::vec2& r) { m_reference = r; }
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) { m_match = m; }
    float ScaleFactor() const { return m_scale; }

    static float ScaleFor(const glm::vec2& screen, const glm::vec2& reference, float match);
    // Sizes the canvas's rectangle to the window (in reference units) and scales the node, so that
    // world space below the canvas is window pixels with y up.
    void Apply(const glm::vec2& screen);
    void Awake() override;
    void Update(const FrameTime&) override;

private:
    glm::vec2 m_reference{1920, 1080};
    float m_match = 0.5f;
    float m_scale = 1;
    glm::vec2 m_applied{0};
};

// One opacity for a subtree, and switches for interaction and hit testing.
class CanvasGroup : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { m_ignoreParentGroups = v; }

    // Products and conjunctions over the groups on the node and above it.
    static float EffectiveAlpha(const Node& node);
    static bool AllowsInteraction(const Node& node);
    static bool AllowsRaycasts(const Node& node);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine

#pragma once

#include "engine/forms/UIFormLogic.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
}

namespace hall {

// One per UI group: gives the group's node a canvas whose sorting order is depth × 10 000.
class XUIGroupHelper : public engine::Component, public engine::IUIGroupHelper {
public:
    static constexpr int DepthFactor = 10000;
    void Awake() override;
    void Start() override;
    void SetDepth(int depth) override;
    int Depth() const { return m_Depth; }

private:
    void EnsureCanvas();
    int m_Depth = 0;
    engine::Canvas* m_CachedCanvas = nullptr;
};

}  // namespace hall

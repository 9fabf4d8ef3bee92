#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// A scene with a 1920 x 1080 window and one root canvas at scale 1.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        services.Input = &events;
        events.SetScreenSize({1920, 1080});
        events.AddScene(scene);
        canvasNode = &scene.CreateRoot("Canvas");
        canvasNode->AddComponent<RectTransform>();
        canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<CanvasScaler>();
    }
    // A child rectangle at a position (bottom-left anchored in its parent) and size.
    Node& Rect(Node& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
        Node& n = parent.CreateChild(name);
        auto& r = n.AddComponent<RectTransform>();
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition(pos);
        r.SetSizeDelta(size);
        return n;
    }
    // Window pixels of a UI world point.
    glm::vec2 Window(glm::vec2 world) const { return events.WorldToWindow(world); }
    void Tap(glm::vec2 world) {
        events.PointerDown(0, Window(world));
        events.PointerUp(0, Window(world));
    }

    SceneServices services;
    EventSystem events;
    Scene scene{"ui", &services};
    Node* canvasNode;
};

}  // namespace engine::testing

/*
 * Drives a scene picker with raw pointer presses, moves and releases and checks which scene
 * objects hear of them. The fixture links one camera, the UI event system and the scene to the
 * picker. Boxes record their touch callbacks in order, so a test compares a whole history and
 * would notice an extra call as well as a missing one. The last test uses the camera alone and
 * checks that its screen and world conversions undo each other.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "UiFixture.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ITouchable.h"
#include "engine/scene/ScenePicker.h"

namespace engine {
namespace {

class Target : public Component, public ITouchable {
public:
    std::vector<std::string> calls;
    void OnTouchDown(int) override { calls.push_back("down"); }
    void OnTouchExit() override { calls.push_back("exit"); }
    void OnTouchUp() override { calls.push_back("up"); }
};

class ScenePickerTest : public testing::UiFixture {
protected:
    ScenePickerTest() {
        Node& camNode = scene.CreateRoot("Camera");
        cam = &camNode.AddComponent<Camera>();
        picker.SetCamera(cam);
        picker.SetEventSystem(&events);
        picker.SetViewport({1920, 1080});
        picker.AddScene(scene);
    }
    // The collider is what the ray hits, and the Target on the same node is what hears of it.
    Target& Box(const char* name, glm::vec3 at) {
        Node& n = scene.CreateRoot(name);
        n.SetLocalPosition(at);
        n.AddComponent<BoxCollider>();
        return n.AddComponent<Target>();
    }
    Camera* cam = nullptr;
    ScenePicker picker;
    const glm::vec2 centre{960, 540};
};

TEST_F(ScenePickerTest, ThePressGoesToTheNearestColliderUnderThePointer) {
    Target& far = Box("far", {0, 0, 20});
    Target& near = Box("near", {0, 0, 10});
    Target& aside = Box("aside", {5, 0, 10});
    picker.PointerDown(0, centre);
    picker.PointerUp(0, centre);
    EXPECT_EQ(near.calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(far.calls.empty());
    EXPECT_TRUE(aside.calls.empty());

    // Leaving the collider tells it once; the release still reaches it.
    picker.PointerDown(0, centre);
    picker.PointerMove(0, {1900, 540});
    picker.PointerMove(0, {1910, 540});
    picker.PointerUp(0, {1910, 540});
    EXPECT_EQ(near.calls, (std::vector<std::string>{"down", "up", "down", "exit", "up"}));

    // With the near box inactive, the same ray runs on to the far box at z 20. No release follows,
    // so its history is just "down".
    near.GetNode().SetActive(false);
    picker.PointerDown(0, centre);
    EXPECT_EQ(far.calls, std::vector<std::string>{"down"});
}

TEST_F(ScenePickerTest, UiUnderThePointerBlocksThePress) {
    Target& box = Box("box", {0, 0, 10});
    // The panel spans 860 to 1060 across and 440 to 640 down, so the pointer at (960, 540) is in
    // its middle.
    Node& panel = Rect(*canvasNode, "panel", {860, 440}, {200, 200});
    panel.AddComponent<Image>();
    picker.PointerDown(0, centre);
    picker.PointerUp(0, centre);
    EXPECT_TRUE(box.calls.empty());
    panel.SetActive(false);
    picker.PointerDown(0, centre);
    EXPECT_EQ(box.calls, std::vector<std::string>{"down"});
}

TEST_F(ScenePickerTest, CameraRaysAndScreenPointsAgree) {
    cam->GetNode().SetLocalPosition({1, 2, 3});
    cam->GetNode().SetLocalEulerAngles({30, 20, 0});
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        const glm::vec2 viewport{1920, 1080};
        const glm::vec3 world = cam->ScreenToWorldPoint({400, 300}, 7, viewport);
        const glm::vec3 back = cam->WorldToScreenPoint(world, viewport);
        EXPECT_NEAR(back.x, 400, 1e-2f);
        EXPECT_NEAR(back.y, 300, 1e-2f);
        EXPECT_NEAR(back.z, 7, 1e-3f);
        const Ray ray = cam->ScreenPointToRay({400, 300}, viewport);
        // The dot product is 1 only if both vectors have unit length and point the same way, so
        // this also requires ray.direction to be normalized.
        const glm::vec3 onRay = glm::normalize(world - ray.origin);
        EXPECT_NEAR(glm::dot(onRay, ray.direction), 1, 1e-4f);
    }
}

}  // namespace
}  // namespace engine

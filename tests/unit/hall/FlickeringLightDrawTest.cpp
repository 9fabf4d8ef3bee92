/*
 * Renders a small offscreen picture to check that a flickering light gets drawn when the scene
 * holds more lights than a frame can use. SetUp builds the camera, two boxes and ten lights; each
 * Draw collects the scene into a draw list, renders it and reads back one pixel per box. Comparing
 * the boxes shows that the candle is lit, and comparing frames shows that it flickers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HallFixture.h"
#include "OffscreenDrawing.h"
#include "engine/render/SceneDrawCollector.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "hall/LightFlicker.h"

namespace hall {
namespace {

// A candle's light near the camera, listed after nine faint lights high above: it is lit, and its
// flicker shows in the picture.
class FlickeringLightDrawTest : public testing::HallFixture, public engine::testing::OffscreenDrawing {
protected:
    static constexpr glm::ivec2 kSize{64, 36};

    void SetUp() override {
        // Ends SetUp if the offscreen target cannot be opened, as Draw needs its context and
        // renderer.
        ASSERT_NO_FATAL_FAILURE(OpenOffscreen(kSize));
        engine::Node& camera = scene.CreateRoot("Main Camera");
        camera.SetLocalPosition({0, 0, -5});
        camera.AddComponent<engine::Camera>().backgroundColor = {0, 0, 0, 1};
        Box({0, 0, 0});  // in the candle's reach
        Box({3, 0, 0});  // out of it
        for (int i = 0; i < 9; ++i) {
            Light({static_cast<float>(i) - 4, 8, -2}, 0.05f, 12);
        }
        // The box at the origin is 1.5 away, inside the range of 2; the one at x 3 is about 3.35
        // away, outside it. Being added last, the candle would be dropped by a choice that took
        // lights in list order.
        Light({0, 0, -1.5f}, 1, 2).AddComponent<LightFlicker>();
    }
    void TearDown() override { CloseOffscreen(); }

    void Box(glm::vec3 at) {
        engine::Node& node = scene.CreateRoot("Box");
        node.SetLocalPosition(at);
        node.AddComponent<engine::MeshRenderer>().unlit = false;
    }
    engine::Node& Light(glm::vec3 at, float intensity, float range) {
        engine::Node& node = scene.CreateRoot("Light");
        node.SetLocalPosition(at);
        auto& light = node.AddComponent<engine::Light>();
        light.kind = engine::Light::Kind::Point;
        light.intensity = intensity;
        light.range = range;
        return node;
    }
    // The red of the two boxes' middles.
    std::pair<int, int> Draw() {
        collector.Collect({&scene}, glm::vec2(kSize), list);
        context->BeginFrame();
        renderer->Draw(list, context->DrawableSize());
        const auto frame = context->ReadPixels();
        EXPECT_TRUE(frame);
        // A function that returns a value cannot use ASSERT, so the failure is recorded above and
        // black is returned.
        if (!frame) {
            return {0, 0};
        }
        return {frame->PixelAt(32, 18)[0], frame->PixelAt(48, 18)[0]};
    }

    engine::SceneDrawCollector collector;
    engine::DrawList list;
};

TEST_F(FlickeringLightDrawTest, ItsFlickerChangesThePictureAmongMoreLightsThanAreLit) {
    int darkest = 255;
    int brightest = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1, 0.05f);
        const auto [near, far] = Draw();
        // The faint lights reach both boxes, so the margin of 40 has to come from the candle.
        EXPECT_GT(near, far + 40);
        darkest = std::min(darkest, near);
        brightest = std::max(brightest, near);
    }
    ASSERT_EQ(list.lights.size(), 10u);
    // The list holds all ten lights, but the renderer uses no more than its limit, so a choice did
    // take place.
    EXPECT_EQ(renderer->LastStats().lights, engine::DrawList::kMaxLights);
    EXPECT_GT(brightest - darkest, 8);
}

}  // namespace
}  // namespace hall

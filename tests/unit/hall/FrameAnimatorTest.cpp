/*
 * Checks the two hall effects that run on frame time: FrameAnimator stepping through sprites and
 * LightFlicker varying a light's intensity. Each test builds its node, advances the fixture's
 * frames by fixed steps, and reads the component's state afterwards.
 */
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "engine/scene/Light.h"
#include "engine/scene/SpriteRenderer.h"
#include "hall/FrameAnimator.h"
#include "hall/LightFlicker.h"

namespace hall {
namespace {

class FrameAnimatorTest : public testing::HallFixture {
protected:
    // Sprites are named f0, f1 and so on, so the picture shown can be told by name. The callback
    // adds to finished, which counts completed rounds.
    FrameAnimator& Animator(int frameCount, bool loop) {
        engine::Node& n = scene.CreateRoot("flame");
        renderer = &n.AddComponent<engine::SpriteRenderer>();
        auto& a = n.AddComponent<FrameAnimator>();
        for (int i = 0; i < frameCount; ++i) {
            auto s = std::make_shared<engine::Sprite>();
            s->name = "f" + std::to_string(i);
            a.frames.push_back(s);
        }
        a.loop = loop;
        a.FinishEvent.push_back([this] { ++finished; });
        return a;
    }
    engine::SpriteRenderer* renderer = nullptr;
    int finished = 0;
};

TEST_F(FrameAnimatorTest, WithoutLoopItStopsOnTheLastFrame) {
    FrameAnimator& a = Animator(3, false);
    // 20 frames a second; each 0.06 s step advances one picture.
    Frames(2, 0.06f);
    EXPECT_EQ(a.currentFrameIndex, 2);
    EXPECT_EQ(renderer->sprite->name, "f2");
    Frames(5, 0.06f);
    EXPECT_EQ(a.currentFrameIndex, 2);
    // Five further steps raise no second finish, because the animator has disabled itself. Stop
    // then goes back to picture 0.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(a.Enabled());
    a.Stop();
    EXPECT_EQ(a.currentFrameIndex, 0);
}

TEST_F(FrameAnimatorTest, LoopingWrapsAndFinishesEachRound) {
    FrameAnimator& a = Animator(2, true);
    Frames(4, 0.06f);
    EXPECT_TRUE(a.Enabled());
    // Four steps over two pictures go 0, 1, 0, 1, 0: two wraps, so two finishes.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(a.currentFrameIndex, 0);
}

TEST_F(FrameAnimatorTest, NoFramesDisablesIt) {
    FrameAnimator& a = Animator(0, true);
    Frames(1);
    EXPECT_FALSE(a.Enabled());
}

TEST_F(FrameAnimatorTest, FlickeringLightStaysWithinItsBand) {
    engine::Node& n = scene.CreateRoot("lantern");
    auto& light = n.AddComponent<engine::Light>();
    light.intensity = 2;
    auto& flicker = n.AddComponent<LightFlicker>();
    EXPECT_FLOAT_EQ(flicker.baseIntensity, 2);
    // Both start outside the possible range, so the first sample replaces them.
    float low = 10;
    float high = -10;
    for (int i = 0; i < 50; ++i) {
        Frames(1, 0.05f);
        low = std::min(low, light.intensity);
        high = std::max(high, light.intensity);
    }
    EXPECT_GE(low, 1.5f);
    EXPECT_LE(high, 2.0f);
    // A constant light would also stay in the band of 1.5 to 2, so this requires it to have
    // changed.
    EXPECT_LT(low, high);
}

}  // namespace
}  // namespace hall

/*
 * Steps a TweenManager by hand and checks the values it writes to nodes, rectangles and a plain
 * float. Time moves only through Update(seconds), so values part of the way are predictable.
 * Kill() and IsTweening() find tweens by the address of their target, and a tween whose node is
 * gone ends without its callback.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

TEST(TweenTest, MovesWithOutQuadAndCompletesOnce) {
    Scene scene;
    Node& node = scene.CreateRoot("n");
    TweenManager tweens;
    int done = 0;
    auto tween = tweens.DOLocalMove(node, {10, 0, 0}, 1.0f);
    tween->OnComplete([&] { ++done; });
    tweens.Update(0.5f);
    // The default ease gives 1 - (1 - t)^2, so t = 0.5 yields 0.75 of the 10 units.
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 7.5f) << "out-quad at half time";
    EXPECT_TRUE(tween->IsPlaying());
    // The total of 1.1 overshoots the duration; the value must still stop at 10.
    tweens.Update(0.6f);
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween->IsPlaying());
    tweens.Update(1);
    EXPECT_EQ(done, 1);
}

TEST(TweenTest, RotatesTheShortWayRound) {
    Scene scene;
    Node& node = scene.CreateRoot("n");
    node.SetLocalEulerAngles({0, 350, 0});
    TweenManager tweens;
    tweens.DOLocalRotate(node, {0, 10, 0}, 1)->SetEase(Ease::Linear);
    tweens.Update(0.5f);
    // The short way from 350 to 10 is +20, so half of it is 360; plain interpolation would give
    // 180.
    EXPECT_NEAR(node.LocalEulerAngles().y, 360, 1e-3);
}

TEST(TweenTest, KillWithAndWithoutCompleting) {
    Scene scene;
    Node& node = scene.CreateRoot("n");
    TweenManager tweens;
    int done = 0;
    tweens.DOScale(node, {2, 2, 2}, 1)->OnComplete([&] { ++done; });
    float size = 5;
    tweens.DOFloat(
        &size, [&] { return size; }, [&](float v) { size = v; }, 10, 1);
    EXPECT_TRUE(tweens.IsTweening(&node));
    EXPECT_EQ(tweens.Kill(&node, true), 1);
    EXPECT_EQ(node.LocalScale().x, 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.Kill(&size, false), 1);
    // No Update() has run, so killing without completing leaves the starting value.
    EXPECT_EQ(size, 5);
    EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST(TweenTest, AnchoredYAndFreedTargets) {
    Scene scene;
    Node& parent = scene.CreateRoot("p");
    parent.AddComponent<RectTransform>();
    Node& child = parent.CreateChild("c");
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({3, 0});
    TweenManager tweens;
    tweens.DOAnchorPosY(rect, -50, 0.2f);
    tweens.Update(0.2f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(3, -50));
    int done = 0;
    tweens.DOLocalMove(child, {1, 1, 1}, 1)->OnComplete([&] { ++done; });
    child.Destroy();
    scene.EndOfFrame();
    // Two seconds would finish the move and call back if the node were still there.
    tweens.Update(2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.PlayingCount(), 0u);
}

}  // namespace
}  // namespace engine

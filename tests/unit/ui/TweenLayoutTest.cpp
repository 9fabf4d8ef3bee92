/*
 * Checks a grid layout that animates its children with tweens. A rebuild sizes the cells and
 * places the last child at once, while the others slide in y as the test advances the tween
 * manager by hand. The fixture passes that manager to the layout through its services.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "ui/TweenLayout.h"
#include "unit/engine/UiFixture.h"

namespace hall {
namespace {

class TweenLayoutTest : public engine::testing::UiFixture {
protected:
    TweenLayoutTest() { services.Tweens = &tweens; }
    engine::TweenManager tweens;
};

TEST_F(TweenLayoutTest, LastChildJumpsAndTheOthersSlideOnYToXZero) {
    engine::Node& grid = Rect(*canvasNode, "GoodsPar", {0, 0}, {250, 400});
    auto& layout = grid.AddComponent<TweenLayout>();
    // The odd start position and size make every change by the layout visible.
    for (int i = 0; i < 4; ++i) {
        Rect(grid, "grid", {30, 50}, {10, 10});
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid.Rect());
    auto pos = [&](int i) { return grid.Child(i)->Rect()->AnchoredPosition(); };
    EXPECT_EQ(layout.rectChildrenCount, 4);
    // Two 100-wide cells fit in 250: the last child is in column 1 of row 1, placed at once. The
    // fixture's pivots are at the bottom left.
    EXPECT_EQ(pos(3), glm::vec2(100, -200));
    EXPECT_EQ(grid.Child(0)->Rect()->Size(), glm::vec2(100, 100));
    EXPECT_EQ(pos(1), glm::vec2(30, 50)) << "the others have not moved yet";

    tweens.Update(0.1f);
    EXPECT_EQ(pos(1).x, 30) << "x does not slide";
    EXPECT_LT(pos(1).y, 50);
    EXPECT_GT(pos(1).y, -100);

    // A quarter of a second in total is enough for the slides to end.
    tweens.Update(0.15f);
    // Child 1 sits in column 1, yet ends at x 0 and not 100: the slid children all get x 0.
    const glm::vec2 ends[] = {{0, -100}, {0, -100}, {0, -200}, {100, -200}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pos(i), ends[i]) << i;
    }
}

TEST_F(TweenLayoutTest, EmptyLayoutAndSnappedMoves) {
    engine::Node& grid = Rect(*canvasNode, "empty", {0, 0}, {250, 400});
    auto& layout = grid.AddComponent<TweenLayout>();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid.Rect());
    EXPECT_EQ(layout.rectChildrenCount, 0);
    EXPECT_EQ(tweens.PlayingCount(), 0u);

    engine::Node& row = Rect(*canvasNode, "row", {7, 0}, {10, 10});
    TweenLayout::DOAnchoredMoveY(tweens, *row.Rect(), 10, 1, true);
    // About a third of the way through a one-second move to 10, where an unsnapped y would
    // normally be fractional.
    tweens.Update(0.33f);
    const float y = row.Rect()->AnchoredPosition().y;
    EXPECT_EQ(y, std::round(y));
    EXPECT_GT(y, 0);
    EXPECT_EQ(row.Rect()->AnchoredPosition().x, 7);
}

}  // namespace
}  // namespace hall

/*
 * Feeds presses, moves, releases and wheel steps between frames and checks the touch state that
 * each Update publishes. Events wait until Update, which gives a touch one phase per frame and
 * holds back later events that would need another phase. State() therefore has to be read after an
 * Update, and an ended touch is still listed for one frame before it goes.
 */
#include "engine/input/PointerInput.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;

TEST(PointerInputTest, PressDragReleaseGoThroughThePhases) {
    engine::PointerInput input;
    input.Press(0, {10, 20});
    input.Update();
    ASSERT_EQ(input.State().touches.size(), 1u);
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.State().touches[0].position, glm::vec2(10, 20));

    // With no event since the last frame, a held touch turns Stationary and its delta returns to
    // zero.
    input.Update();
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.State().touches[0].delta, glm::vec2(0));

    // Two moves in one frame add up.
    input.Move(0, {13, 20});
    // From (10, 20) the moves are (3, 0) and (2, -2), together (5, -2).
    input.Move(0, {15, 18});
    input.Update();
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.State().touches[0].delta, glm::vec2(5, -2));
    EXPECT_EQ(input.State().touches[0].position, glm::vec2(15, 18));

    input.Release(0, {16, 18});
    input.Update();
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(input.IsDown(0));
    input.Update();
    EXPECT_TRUE(input.State().touches.empty());
}

TEST(PointerInputTest, ATapWithinOneFrameIsSeenOverTwoFrames) {
    engine::PointerInput input;
    // A release and a new press of the same id between two frames as well.
    input.Press(0, {5, 5});
    input.Release(0, {5, 5});
    input.Press(0, {50, 50});
    // Three events are waiting but just the first press is taken; the release shows in the next
    // frame and the second press in the one after. Merging them would lose the tap.
    input.Update();
    ASSERT_EQ(input.State().touches.size(), 1u);
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Began);
    input.Update();
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Ended);
    // The ended touch keeps its own place; the waiting press at (50, 50) must not leak into it.
    EXPECT_EQ(input.State().touches[0].position, glm::vec2(5, 5));
    input.Update();
    ASSERT_EQ(input.State().touches.size(), 1u);
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.State().touches[0].position, glm::vec2(50, 50));
}

TEST(PointerInputTest, UnknownTouchesAndWheelAreHandledPerFrame) {
    engine::PointerInput input;
    // Touch 3 was never pressed, so its move and release must not create a touch.
    input.Move(3, {1, 1});
    input.Release(3, {1, 1});
    input.Scroll({0, 1});
    input.Scroll({0, 2.5f});
    input.Update();
    EXPECT_TRUE(input.State().touches.empty());
    EXPECT_EQ(input.State().wheel, glm::vec2(0, 3.5f));
    // Wheel steps add up within a frame, 1 + 2.5 = 3.5, and start from zero in the next.
    input.Update();
    EXPECT_EQ(input.State().wheel, glm::vec2(0));

    // A second press of a held touch (its release was lost) ends it before the new one begins.
    input.Press(1, {0, 0});
    input.Update();
    input.Update();
    input.Press(1, {9, 9});
    input.Update();
    EXPECT_EQ(input.State().Find(1)->phase, TouchPhase::Ended);
    input.Update();
    EXPECT_EQ(input.State().Find(1)->phase, TouchPhase::Began);
    EXPECT_EQ(input.State().Find(1)->position, glm::vec2(9, 9));

    // Ends held touches through the normal Ended phase, so readers of the state still see them
    // finish.
    input.ReleaseAll();
    input.Update();
    ASSERT_TRUE(input.State().Find(1));
    EXPECT_EQ(input.State().Find(1)->phase, TouchPhase::Ended);
}

}  // namespace

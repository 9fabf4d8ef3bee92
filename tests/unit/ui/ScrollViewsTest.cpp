/*
 * Drives the two scroll views with simulated finger drags through the fixture's event system.
 * ScrollviewListener turns a pull past the content's end into a hint while dragging and a load
 * request on release. CustomScrollRect compares the direction of a drag with its own axis and
 * passes a crossing drag to an outer view found at Init. The tests therefore build the node tree
 * and choose the axes first, call Init next and drag last.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "ui/CustomScrollRect.h"
#include "ui/ScrollviewListener.h"
#include "unit/engine/UiFixture.h"

namespace hall {
namespace {

class ScrollViewsTest : public engine::testing::UiFixture {
protected:
    // A scroll view with an image to catch the pointer and a content rectangle of the given size,
    // its top at the view's top.
    template <class View>
    View& MakeView(engine::Node& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                   glm::vec2 contentSize) {
        engine::Node& node = Rect(parent, name, pos, size);
        node.AddComponent<engine::Image>();
        auto& view = node.AddComponent<View>();
        // Heights count from the bottom here: for a 300-high view and 600-high content, 300 - 600
        // = -300 puts the content's top edge at 300, level with the view's top.
        engine::Node& content = Rect(node, "content", {0, size.y - contentSize.y}, contentSize);
        view.SetContent(&content);
        return view;
    }
    // A finger drag from a local point of a node, in three equal moves.
    void Drag(engine::Node& node, glm::vec2 local, glm::vec2 by) {
        // Only the start is converted from the node's local space; the travel is added after the
        // conversion.
        const glm::vec2 from(node.TransformPoint(glm::vec3(local, 0)));
        events.PointerDown(0, Window(from));
        // A travel of (-90, 6) arrives as moves of (-30, 2), so the view sees a drag in progress
        // and not one jump. The release repeats the last position and adds no travel.
        for (int step = 1; step <= 3; ++step) {
            events.PointerMove(0, Window(from + by * (step / 3.0f)));
        }
        events.PointerUp(0, Window(from + by));
    }
    static glm::vec2 ContentPos(engine::ScrollRect& view) { return view.Content()->AnchoredPosition(); }
};

TEST_F(ScrollViewsTest, ListenerArmsTheLoadPastThirtyUnitsAndRequestsItOnRelease) {
    struct Case {
        float pullPastBottom;  // finger travel beyond the content's bottom edge
        int rows;
        bool loads;
    };
    const Case cases[] = {
        {20, 3, false},   // elastic pull of about 21 units: not past the threshold
        {200, 3, true},   // far past it
        {-280, 1, true},  // a list of one row loads on any drag, even one at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pullPastBottom);
        auto& list = MakeView<ScrollviewListener>(*canvasNode, "svList", {0, 0}, {300, 300}, {300, 600});
        list.SetHorizontal(false);
        list.Content()->GetNode().AddComponent<engine::ContentSizeFitter>();
        for (int i = 0; i < c.rows; ++i) {
            Rect(list.Content()->GetNode(), "row", {0, 0}, {300, 100});
        }
        std::vector<bool> hints;
        int loads = 0;
        // Both callbacks capture locals of this iteration, so the list must not outlive it; it is
        // destroyed at the end of the loop body.
        list.callback1 = [&](bool past) { hints.push_back(past); };
        list.callback2 = [&] { ++loads; };

        // Upwards by the hidden 300 units, then past the bottom.
        Drag(list.GetNode(), {150, 150}, {0, 300 + c.pullPastBottom});
        ASSERT_FALSE(hints.empty());
        EXPECT_FALSE(hints.back()) << "the drag's end always clears the hint";
        // The one-row case travels just 300 - 280 = 20 units, far from the bottom, and still
        // requests exactly one load.
        EXPECT_EQ(loads, c.loads ? 1 : 0);
        // The hint must have been true at some point in exactly those cases that load.
        EXPECT_EQ(std::count(hints.begin(), hints.end(), true) > 0, c.loads);
        EXPECT_FALSE(list.isRef);
        EXPECT_FALSE(list.isDrag);
        list.GetNode().Destroy();
        // Completes the removal, so the next list, built at the same place, gets the pointer
        // alone.
        scene.EndOfFrame();
    }
}

TEST_F(ScrollViewsTest, InnerViewHandsACrossDragToTheViewFourLevelsUp) {
    auto& outer = MakeView<CustomScrollRect>(*canvasNode, "outer", {100, 100}, {400, 400}, {1200, 400});
    outer.SetVertical(false);
    // The nesting gives inner the ancestors cabinet, page, content and outer, which makes outer
    // the fourth one up.
    engine::Node* level = &outer.Content()->GetNode();
    for (const char* name : {"page", "cabinet"}) {
        level = &Rect(*level, name, {0, 0}, {400, 400});
    }
    auto& inner = MakeView<CustomScrollRect>(*level, "inner", {50, 50}, {300, 300}, {300, 900});
    inner.SetHorizontal(false);
    inner.Init();
    outer.Init();
    ASSERT_EQ(inner.Parent(), &outer);
    EXPECT_EQ(inner.GetDirection(), Direction::Vertical);
    EXPECT_EQ(outer.GetDirection(), Direction::Horizontal);
    EXPECT_EQ(outer.Parent(), nullptr);

    const glm::vec2 innerStart = ContentPos(inner);
    // Mostly sideways, so it crosses the inner view's vertical axis. The inner content must not
    // move at all, not even by the 6 units of upward travel.
    Drag(inner.GetNode(), {150, 150}, {-90, 6});
    EXPECT_EQ(inner.BeginDragDirection(), Direction::Horizontal);
    EXPECT_LT(ContentPos(outer).x, -50) << "the sideways drag scrolled the outer view";
    EXPECT_EQ(ContentPos(inner), innerStart);
    EXPECT_FALSE(outer.Dragging()) << "the outer view got the end of the drag too";

    const glm::vec2 outerAfter = ContentPos(outer);
    // The mirrored drag runs along the inner view's own axis and stays there, leaving the outer
    // view where the first drag put it.
    Drag(inner.GetNode(), {150, 150}, {6, 90});
    EXPECT_GT(ContentPos(inner).y, innerStart.y + 50);
    EXPECT_EQ(ContentPos(outer), outerAfter);
}

TEST_F(ScrollViewsTest, ViewWithoutAnAncestorFourUpIsAPlainScrollView) {
    auto& view = MakeView<CustomScrollRect>(*canvasNode, "alone", {0, 0}, {300, 300}, {300, 900});
    view.SetHorizontal(false);
    view.Init();
    EXPECT_EQ(view.Parent(), nullptr);
    const glm::vec2 start = ContentPos(view);
    // With no outer view to take it, a sideways drag is simply lost because horizontal scrolling
    // is off.
    Drag(view.GetNode(), {150, 150}, {-90, 6});
    EXPECT_EQ(ContentPos(view).x, start.x);
    Drag(view.GetNode(), {150, 150}, {0, 90});
    EXPECT_GT(ContentPos(view).y, start.y + 50);
}

}  // namespace
}  // namespace hall

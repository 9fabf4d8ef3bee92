/*
 * Builds small node trees under the fixture's canvas, lets the layout groups run and checks where
 * children land and how large they become. Layout work is deferred: adding a group or a child
 * queues it, and LayoutRebuilder().Update() carries it out, while the grid test forces its rebuild
 * at once. Results are read as anchored positions, which refer to a node's pivot, so the expected
 * y values depend on pivot as well as on size and padding.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

class LayoutTest : public testing::UiFixture {};

TEST_F(LayoutTest, VerticalGroupWithFitterStacksChildrenAndSizesTheContent) {
    Node& content = Rect(*canvasNode, "content", {0, 0}, {300, 10});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    group.childControlHeight = true;
    group.childControlWidth = true;
    group.childForceExpandHeight = false;
    // Left 5, right 5, top 20, bottom 0: hence the inner width of 290 and the first row starting
    // 20 below the top.
    group.SetPadding({5, 5, 20, 0});
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (float h : {40.0f, 60.0f}) {
        Node& row = Rect(content, "row", {0, 0}, {100, h});
        row.AddComponent<LayoutElement>().preferredHeight = h;
    }
    LayoutRebuilder().Update();
    EXPECT_FLOAT_EQ(content.Rect()->Size().y, 20 + 40 + 10 + 60);
    Node& second = *content.Child(1);
    // Children hang from the top edge: y of the second row's top is -(20 + 40 + 10).
    EXPECT_FLOAT_EQ(second.Rect()->AnchoredPosition().y,
                    -(20 + 40 + 10) - 60 * (1 - second.Rect()->Pivot().y));
    EXPECT_FLOAT_EQ(second.Rect()->Size().y, 60);
    EXPECT_FLOAT_EQ(second.Rect()->Size().x, 290) << "force expand width fills the inner width";
    EXPECT_EQ(LayoutRebuilder().PendingCount(), 0u) << "applying a layout does not dirty it again";
}

TEST_F(LayoutTest, GridFitsTwoCellsInA250WideRect) {
    Node& grid = Rect(*canvasNode, "grid", {0, 0}, {250, 400});
    grid.AddComponent<GridLayoutGroup>();
    for (int i = 0; i < 3; ++i) {
        Rect(grid, "cell", {0, 0}, {10, 10});
    }
    // Two cells of 100 fit in 250 and a third would need 300, so the third wraps to a new row. The
    // group also replaces the cells' own 10 by 10 size.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid.Rect());
    auto pos = [&](int i) { return grid.Child(i)->Rect()->AnchoredPosition(); };
    // Cells hang from the top-left corner; the fixture's pivots are at the bottom left.
    EXPECT_EQ(pos(0), glm::vec2(0, -100));
    EXPECT_EQ(pos(1), glm::vec2(100, -100));
    EXPECT_EQ(pos(2), glm::vec2(0, -200));
    EXPECT_EQ(grid.Child(2)->Rect()->Size(), glm::vec2(100, 100));
}

TEST_F(LayoutTest, AddingAChildMarksTheLayout) {
    Node& row = Rect(*canvasNode, "row", {0, 0}, {500, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    // Drains what building the row queued, so the pending work counted below can only come from
    // the two new children.
    LayoutRebuilder().Update();
    Rect(row, "a", {0, 0}, {100, 50});
    Rect(row, "b", {0, 0}, {100, 50});
    EXPECT_GT(LayoutRebuilder().PendingCount(), 0u);
    LayoutRebuilder().Update();
    EXPECT_FLOAT_EQ(row.Child(1)->Rect()->AnchoredPosition().x, 100);
}

}  // namespace
}  // namespace engine

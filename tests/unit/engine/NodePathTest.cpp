/*
 * Checks how a path string finds a node below a given root, how searches return paths in index
 * form, and how a node's rectangle is turned into window pixels. The paths the searches return
 * have the form that Resolve accepts, so a result can be fed back in.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class NodePathTest : public testing::UiFixture {};

TEST_F(NodePathTest, ResolvesNamesDepthFirstAndIndexes) {
    Node& form = Rect(*canvasNode, "UIMain", {0, 0}, {1920, 1080});
    Node& a = Rect(form, "panel", {0, 0}, {10, 10});
    Rect(a, "btn", {0, 0}, {10, 10});
    Node& b = Rect(form, "list", {0, 0}, {10, 10});
    Node& second = Rect(b, "btn", {0, 0}, {10, 10});
    Rect(b, "label", {0, 0}, {10, 10}).AddComponent<Text>().SetText("张三 献花");

    // Both panel and list hold a "btn"; the walk goes down into panel first, so its child wins.
    EXPECT_EQ(NodePath::Resolve(form, "btn"), a.Child(0));
    EXPECT_EQ(NodePath::Resolve(form, "list/btn"), &second);
    EXPECT_EQ(NodePath::Resolve(form, "#1/#0"), &second);
    EXPECT_EQ(NodePath::Resolve(form, "#1/#5"), nullptr);
    EXPECT_EQ(NodePath::Resolve(form, "#x"), nullptr);
    EXPECT_EQ(NodePath::Resolve(form, "list/nothing"), nullptr);

    EXPECT_EQ(NodePath::FindByName(form, "btn"), (std::vector<std::string>{"#0/#0", "#1/#0"}));
    // Part of the text is enough to match: the label reads more than the two characters searched
    // for.
    EXPECT_EQ(NodePath::FindByText(form, "献花"), (std::vector<std::string>{"#1/#1"}));
    a.SetActive(false);
    EXPECT_EQ(NodePath::FindByName(form, "btn"), (std::vector<std::string>{"#1/#0"}));
}

TEST_F(NodePathTest, ScreenRectIsInWindowPixelsFromTheTopLeft) {
    auto* scaler = canvasNode->GetComponent<CanvasScaler>();
    events.SetScreenSize({960, 540});
    scaler->Apply({960, 540});
    Node& n = Rect(*canvasNode, "n", {100, 200}, {300, 100});
    const auto rect = ScreenRectOf(n, events);
    ASSERT_TRUE(rect.has_value());
    // The scale is 0.5, so x 100 becomes 50. The top edge is at 200 + 100 = 300 units, or 150
    // pixels above the bottom, which is 390 from the top.
    EXPECT_FLOAT_EQ(rect->x, 50);
    EXPECT_FLOAT_EQ(rect->y, 540 - 150);
    EXPECT_FLOAT_EQ(rect->width, 150);
    EXPECT_FLOAT_EQ(rect->height, 50);
}

}  // namespace
}  // namespace engine

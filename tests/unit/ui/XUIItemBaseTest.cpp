/*
 * Tests the hall's own UI components on a bare canvas: rows that move into a container, tab
 * buttons, a label that takes clicks for itself, and widgets created from layout JSON. The fixture
 * fills one component registry with the engine's and the hall's types. Instantiate builds a node
 * tree from JSON through that registry, so a type name used in a test's layout has to be
 * registered there. The tests then check the resulting nodes and components directly.
 */
#include <gtest/gtest.h>

#include "engine/scene/Prefab.h"
#include "engine/ui/EngineComponents.h"
#include "engine/ui/Selectable.h"
#include "ui/CustomScrollRect.h"
#include "ui/GetTextPos.h"
#include "ui/ScrollviewListener.h"
#include "ui/TextSpacingEffect.h"
#include "ui/Text_Link.h"
#include "ui/TweenLayout.h"
#include "ui/UIBtn.h"
#include "ui/UIComponents.h"
#include "ui/XUIItemBase.h"
#include "unit/engine/UiFixture.h"

namespace hall {
namespace {

// A row that keeps the data it was given.
class RowItem : public XUIItemBase {
public:
    // The base does the moving and scaling; this override only adds the reading of the data. The
    // any must hold exactly an int, since any_cast throws std::bad_any_cast for another type.
    void Init(engine::Node& parent, const std::any& userData) override {
        XUIItemBase::Init(parent, userData);
        value = std::any_cast<int>(userData);
    }
    int value = 0;
};

class ItemBaseTest : public engine::testing::UiFixture {
protected:
    // Both sets are needed: the layouts below mix engine types such as Image and Button with the
    // hall's own such as UIBtn and GetTextPos.
    ItemBaseTest() {
        engine::RegisterEngineComponents(registry);
        RegisterUIComponents(registry);
    }
    // Builds the tree under the canvas node. A layout that cannot be built is reported with its
    // error text, but EXPECT does not end the test, so callers assert on the result before using
    // it. Malformed JSON throws from parse instead.
    engine::Node* Instantiate(const char* json) {
        std::string error;
        engine::Node* root =
            engine::Prefab::Instantiate(std::make_shared<nlohmann::json>(nlohmann::json::parse(json)), "test",
                                        *canvasNode, &error, registry);
        EXPECT_NE(root, nullptr) << error;
        return root;
    }
    engine::ComponentRegistry registry;
};

TEST_F(ItemBaseTest, InitMovesTheRowUnderItsContainerAtScaleOne) {
    engine::Node& container = Rect(*canvasNode, "GoodsPar", {0, 0}, {300, 300});
    engine::Node& row = Rect(*canvasNode, "row", {0, 0}, {100, 100});
    // A scale other than 1 makes the reset visible; with the default scale the check below could
    // not tell whether Init did anything.
    row.SetLocalScale(glm::vec3(2.5f));
    auto& item = row.AddComponent<RowItem>();
    item.Init(container, std::any(7));
    EXPECT_EQ(row.Parent(), &container);
    EXPECT_EQ(row.LocalScale(), glm::vec3(1));
    EXPECT_EQ(item.value, 7);
    // The second Init names the container the row is already in, as happens when a row is filled
    // again with new data.
    item.Init(container, std::any(8));
    EXPECT_EQ(container.ChildCount(), 1u) << "a row already in place stays";
}

TEST_F(ItemBaseTest, TabButtonShowsItsHighlightAndItsPage) {
    // The button refers to its two nodes by path: "UIBtns0/mask" is the highlight, "page0" the
    // page. Both paths start below the root's own name.
    engine::Node* root = Instantiate(R"({"name": "UIXx", "rect": {}, "children": [
        {"name": "UIBtns0", "rect": {}, "components": [{"type": "UIBtn", "m_Transform": "UIBtns0/mask", "target": "page0"}],
         "children": [{"name": "mask", "rect": {}}]},
        {"name": "page0", "rect": {}}]})");
    ASSERT_NE(root, nullptr);
    auto* tab = root->Child(0)->GetComponent<UIBtn>();
    ASSERT_NE(tab, nullptr);
    engine::Node& mask = *root->Child(0)->Child(0);
    engine::Node& page = *root->Child(1);
    // SetGridShow drives highlight and page together, while SetMaskShow touches the highlight
    // only. The order of calls matters here: after both are hidden, the mask is shown alone, so a
    // page that appeared with it would be noticed.
    tab->SetGridShow(false);
    EXPECT_FALSE(mask.ActiveSelf());
    EXPECT_FALSE(page.ActiveSelf());
    tab->SetMaskShow(true);
    EXPECT_TRUE(mask.ActiveSelf());
    EXPECT_FALSE(page.ActiveSelf()) << "the mask alone";
    tab->SetGridShow(true);
    EXPECT_TRUE(page.ActiveSelf());

    // Without a page only the highlight changes.
    UIBtn& bare = Rect(*canvasNode, "bare", {0, 0}, {10, 10}).AddComponent<UIBtn>();
    // The mask is borrowed from the first tab, where it was left showing, so its being hidden
    // afterwards is the work of this button.
    bare.m_Transform = mask.Ref();
    bare.SetGridShow(false);
    EXPECT_FALSE(mask.ActiveSelf());
}

TEST_F(ItemBaseTest, ClickOnGetTextPosReachesNoButtonAbove) {
    // Anchors and pivots at (0, 0) put the button's origin and the label's at the same corner. The
    // label covers 100 x 40 of the button's 200 x 80, which leaves room to tap the button beside
    // it.
    engine::Node* root = Instantiate(R"({"name": "btnName", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [200, 80]},
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "txtShow", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                      "sizeDelta": [100, 40]}, "components": [{"type": "GetTextPos", "text": "张三"}]}]})");
    ASSERT_NE(root, nullptr);
    auto* label = root->Child(0)->GetComponent<GetTextPos>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "张三");
    int clicks = 0;
    root->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    // (20, 20) lies inside the label's 100 x 40, so the label must take the click and the counter
    // stays at 0. (150, 60) further down is past the label in both directions but still on the
    // button.
    Tap(glm::vec2(root->TransformPoint({20, 20, 0})));
    EXPECT_EQ(clicks, 0);
    Tap(glm::vec2(root->TransformPoint({150, 60, 0})));
    EXPECT_EQ(clicks, 1) << "outside the label the button still works";
}

TEST_F(ItemBaseTest, LayoutsCreateTheFoundationsWidgetsByTypeName) {
    // The type names are the contract with the layout files and need not match the class names:
    // "TextSpacing" creates a TextSpacingEffect. The fields set here differ per widget, so the
    // checks show that each one reads its own.
    engine::Node* root = Instantiate(R"({"name": "UIMessage", "rect": {}, "children": [
        {"name": "svMessage", "rect": {}, "components": [{"type": "ScrollviewListener", "horizontal": false,
            "content": "svMessage/content"}],
         "children": [{"name": "content", "rect": {}, "components": [{"type": "TweenLayout", "cellSize": [80, 40]}]}]},
        {"name": "svCabinet", "rect": {}, "components": [{"type": "CustomScrollRect", "vertical": false}]},
        {"name": "txtMessage", "rect": {}, "components": [
            {"type": "Text_Link", "text": "<a text=pw>张三</a>", "fontSize": 30},
            {"type": "TextSpacing", "textSpacing": 2}]}]})");
    ASSERT_NE(root, nullptr);
    auto* list = root->Child(0)->GetComponent<ScrollviewListener>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->Horizontal());
    EXPECT_EQ(list->Content(), root->Child(0)->Child(0)->Rect());
    auto* grid = root->Child(0)->Child(0)->GetComponent<TweenLayout>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->CellSize(), glm::vec2(80, 40));
    ASSERT_NE(root->Child(1)->GetComponent<CustomScrollRect>(), nullptr);
    auto* label = root->Child(2)->GetComponent<Text_Link>();
    ASSERT_NE(label, nullptr);
    // Only the text between the link tags is shown; the markup itself is gone from the output.
    EXPECT_EQ(label->OutputText(), "张三");
    EXPECT_EQ(label->FontSize(), 30);
    auto* spacing = root->Child(2)->GetComponent<TextSpacingEffect>();
    ASSERT_NE(spacing, nullptr);
    EXPECT_EQ(spacing->TextSpacingValue(), 2);
}

}  // namespace
}  // namespace hall

/*
 * Checks opening, finding, refreshing, closing and fading forms by their form id. The fixture
 * registers one form type, one prefab layout, one UI group and one table row, so MainUI can be
 * opened and BagUI has no row. Opening takes effect over later frames, which the tests drive with
 * Frames.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "core/UIExtension.h"
#include "engine/ui/Canvas.h"
#include "ui/XUIForm.h"

namespace hall {
namespace {

// Records the data of each refresh in order. any_cast throws if the data is not an int, so these
// tests pass only ints.
class Refreshing : public XUIForm {
public:
    void RefreshData(const std::any& data) override { refreshed.push_back(std::any_cast<int>(data)); }
    std::vector<int> refreshed;
};

class UIExtensionTest : public testing::FormsFixture {
protected:
    // The pieces refer to each other by text: the layout names the registered component type, and
    // the row names the prefab and the group. A changed string on one side leaves MainUI unable to
    // open as the tests expect.
    UIExtensionTest() {
        registry.Register<Refreshing>("Refreshing");
        Layout("Assets/GameMain/Perfabs/UI/UIMain.prefab",
               R"({"name": "UIMain", "rect": {}, "components": [{"type": "Refreshing"}]})");
        ui.AddUIGroup("Default", 0);
        Row(104, "UIMain", "Default");
    }
};

TEST_F(UIExtensionTest, NoRowMeansNothing) {
    EXPECT_EQ(UIExtension::OpenUIForm(ui, UIFormId::BagUI), std::nullopt);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::BagUI), nullptr);
    UIExtension::OpenXUIForm(ui, UIFormId::BagUI);
    UIExtension::CloseUIForm(ui, UIFormId::BagUI);
    EXPECT_TRUE(ui.Forms().empty());
}

TEST_F(UIExtensionTest, SingleInstanceOpenedTwiceWhileLoadingOpensOnce) {
    const auto first = UIExtension::OpenUIForm(ui, UIFormId::MainUI);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(UIExtension::OpenUIForm(ui, UIFormId::MainUI), std::nullopt);
    Frames(2);
    EXPECT_EQ(ui.GetUIForms("Assets/GameMain/Perfabs/UI/UIMain.prefab").size(), 1u);
    EXPECT_EQ(UIExtension::OpenUIForm(ui, UIFormId::MainUI), std::nullopt) << "nor while it is open";
    // The optional group name narrows the search: the form sits in "Default", so the same id
    // looked up in "Other" gives null.
    EXPECT_NE(UIExtension::GetUIForm<Refreshing>(ui, UIFormId::MainUI, "Default"), nullptr);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::MainUI, "Other"), nullptr);
}

TEST_F(UIExtensionTest, OpenXUIFormRefreshesAnOpenForm) {
    UIExtension::OpenXUIForm(ui, UIFormId::MainUI, 1);
    UIExtension::OpenXUIForm(ui, UIFormId::MainUI, 2);  // still loading: nothing
    Frames(2);
    auto* form = UIExtension::GetUIForm<Refreshing>(ui, UIFormId::MainUI);
    ASSERT_NE(form, nullptr);
    // The 1 given when opening does not arrive through RefreshData, and the 2 sent during loading
    // is dropped rather than kept for later. Only the call on the open form, with 3, is recorded.
    EXPECT_TRUE(form->refreshed.empty());
    UIExtension::OpenXUIForm(ui, UIFormId::MainUI, 3);
    EXPECT_EQ(form->refreshed, std::vector<int>{3});
    EXPECT_EQ(ui.Forms().size(), 1u);
    UIExtension::CloseUIForm(ui, UIFormId::MainUI);
    // No frame runs between closing and looking up, so a closed form must be out of reach at once.
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::MainUI), nullptr);
}

TEST_F(UIExtensionTest, FadeToAlpha) {
    engine::Node& node = scene.CreateRoot("fade");
    auto& group = node.AddComponent<engine::CanvasGroup>();
    int calls = 0;
    // No Frames call follows: with duration 0, Start alone must set the alpha and call back.
    routines.Start(nullptr, UIExtension::FadeToAlpha(group, 0.25f, 0, [&] { ++calls; }));
    EXPECT_EQ(group.Alpha(), 0.25f);
    EXPECT_EQ(calls, 1) << "duration 0 calls back in the same frame";

    group.SetAlpha(0);
    routines.Start(nullptr, UIExtension::FadeToAlpha(group, 1, 0.3f, [&] { ++calls; }));
    // One frame must land strictly between 0 and 1, and five frames in all must cover the 0.3
    // seconds, so these counts depend on the fixture's frame length.
    Frames(1);
    EXPECT_GT(group.Alpha(), 0.0f);
    EXPECT_LT(group.Alpha(), 1.0f);
    Frames(4);
    EXPECT_EQ(group.Alpha(), 1.0f);
    // calls still holds 1 from the first fade, so 2 means the second fade called back once.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace hall

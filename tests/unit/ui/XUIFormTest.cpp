/*
 * Tests how forms opened through UIExtension behave once frames run: the sorting depth of their
 * canvases, the fade on opening, and the popup's buttons and callbacks. The fixture puts a copy of
 * the popup layout and a small nested layout into its own content folder, then adds table rows
 * that place both in the group "Third". The tests open forms by id, advance frames so that the
 * opening can proceed, and then inspect the nodes and components.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "core/UIExtension.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UIPopup.h"

namespace hall {
namespace {

class XUIFormTest : public testing::FormsFixture {
protected:
    XUIFormTest() {
        std::filesystem::create_directories(dir / "Assets/GameMain/Perfabs/UI");
        std::filesystem::copy_file(
            std::filesystem::path(HALL_SOURCE_DIR) / "content/Assets/GameMain/Perfabs/UI/Popup.prefab",
            dir / "Assets/GameMain/Perfabs/UI/Popup.prefab");
        registry.Register<XUIForm>("XUIForm");
        // The inner canvas sits on an inactive node, so the depth test also covers canvases that
        // are switched off when the form opens.
        Layout("Assets/GameMain/Perfabs/UI/Nested.prefab", R"({"name": "Nested", "rect": {},
            "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "XUIForm"}],
            "children": [{"name": "inner", "rect": {}, "active": false,
                          "components": [{"type": "Canvas", "sortingOrder": 7, "overrideSorting": true}]}]})");
        ui.AddUIGroup("Third", 3);
        Row(202, "Popup", "Third");
        Row(104, "Nested", "Third", true);
    }
    // Advances two frames between the request and the lookup, because the popup is fetched by id
    // only after the opening had time to run. The result is null when no popup is open.
    UIPopup* OpenPopup(PopupArgs args) {
        UIExtension::OpenUIForm(ui, UIFormId::Popup, std::move(args));
        Frames(2);
        return UIExtension::GetUIForm<UIPopup>(ui, UIFormId::Popup);
    }
};

TEST_F(XUIFormTest, NestedCanvasesKeepTheirOffsetFromTheForm) {
    UIExtension::OpenUIForm(ui, UIFormId::MainUI);
    UIExtension::OpenUIForm(ui, UIFormId::MainUI);
    Frames(2);
    auto forms = ui.GetUIForms("Assets/GameMain/Perfabs/UI/Nested.prefab");
    ASSERT_EQ(forms.size(), 2u);
    auto* top = dynamic_cast<XUIForm*>(ui.GetUIGroup("Third")->CurrentUIForm());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->OriginalDepth, 5);
    EXPECT_EQ(top->DepthInUIGroup(), 2);
    // 30205 is the layout's own 5, plus 2 x 100 for the depth in the group, plus 30000 for the
    // group added with depth 3.
    EXPECT_EQ(top->Depth(), 30205);
    // In the layout the inner canvas is 2 above the form (7 against 5), and that gap must survive:
    // 30205 + 2 = 30207.
    EXPECT_EQ(top->GetNode().Child(0)->GetComponent<engine::Canvas>()->SortingOrder(), 30207);
    // The form below sits one depth step lower, and its nested canvas with it.
    XUIForm* below = dynamic_cast<XUIForm*>(forms[0] == top ? forms[1] : forms[0]);
    EXPECT_EQ(below->Depth(), 30105);
    EXPECT_EQ(below->GetNode().Child(0)->GetComponent<engine::Canvas>()->SortingOrder(), 30107);
}

TEST_F(XUIFormTest, OpenFadesInFromTransparent) {
    UIExtension::OpenUIForm(ui, UIFormId::MainUI);
    // A single frame shows the form while the fade is still under way; the four further frames
    // below must bring alpha to exactly 1.
    Frames(1);
    auto* form = dynamic_cast<XUIForm*>(ui.GetUIGroup("Third")->CurrentUIForm());
    ASSERT_NE(form, nullptr);
    auto* group = form->GetNode().GetComponent<engine::CanvasGroup>();
    EXPECT_LT(group->Alpha(), 1.0f);
    Frames(4);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(form->GetNode().Rect()->AnchorMax() == glm::vec2(1, 1));
}

TEST_F(XUIFormTest, PopupCallbacks) {
    int first = 0, second = 0;
    UIPopup* popup = OpenPopup({"标题", "确定删除吗？", [&] { ++first; }});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtTile->GetText(), "标题");
    EXPECT_EQ(popup->txtDes->GetText(), "确定删除吗？");
    popup->btnCancel->Press();
    EXPECT_EQ(first, 0) << "Cancel never calls back";
    // The popup is read after it closed: the instance outlives the closing, with its text already
    // cleared.
    EXPECT_EQ(popup->txtDes->GetText(), "");
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::Popup), nullptr);
    Frames(1);

    // Reopened with new args (the same instance, recycled): OK runs only the new callback.
    UIPopup* again = OpenPopup({"t", "d", [&] { ++second; }});
    // Getting the same instance back is what gives the next checks their meaning: a callback left
    // over from the first opening would raise first to 1.
    ASSERT_EQ(again, popup);
    again->btnOK->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::Popup), nullptr);
    Frames(1);

    UIPopup* noCallback = OpenPopup({"t", "d", {}});
    noCallback->btnOK->Press();
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::Popup), nullptr) << "OK with no callback just closes";
}

}  // namespace
}  // namespace hall

#include <gtest/gtest.h>

#include <any>

#include "HomeFixture.h"
#include "engine/ui/Selectable.h"
#include "screens/home/UIXx.h"
#include "ui/UIBtn.h"

namespace hall {
namespace {

// Stands in for the details and wishes screens, which are other screens': remembers its data.
class PageStandIn : public XUIForm {
public:
    void OnOpen(const std::any& userData) override {
        // The base class still has to see the opening; the data is merely noted besides.
        XUIForm::OnOpen(userData);
        data = userData;
    }
    void RefreshData(const std::any& userData) override { data = userData; }
    std::any data;
};

class UIXxTest : public testing::HomeFixture {
protected:
    // Runs before each test body, so rows, layouts and the component type exist by the time the
    // frame asks for a page.
    UIXxTest() {
        registry.Register<PageStandIn>("PageStandIn");
        Row(108, "UIXx", "Pop");
        Row(111, "UIDes", "Pop");
        Row(107, "UIWishes", "Pop");
        for (const char* name : {"UIDes", "UIWishes"}) {
            Layout(
                std::string("Assets/GameMain/Perfabs/UI/") + name + ".prefab",
                std::string(R"({"name":")") + name +
                    R"(","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"components":[{"type":"PageStandIn"}]})");
        }
    }
    // Null means that the page is not open, since casting a null form gives null.
    PageStandIn* Page(const char* asset) {
        return dynamic_cast<PageStandIn*>(
            ui.GetUIForm(std::string("Assets/GameMain/Perfabs/UI/") + asset + ".prefab"));
    }
    // Which tab shows its highlight, or -1 when not exactly one does.
    static int Marked(const UIXx& frame) {
        int marked = -1;
        for (size_t i = 0; i < frame.UIBtns.size(); ++i) {
            if (frame.UIBtns[i]->m_Transform.Get()->ActiveSelf()) {
                if (marked != -1) {
                    return -1;
                }
                marked = static_cast<int>(i);
            }
        }
        return marked;
    }
    void Press(UIXx& frame, size_t tab) {
        frame.UIBtns[tab]->GetNode().GetComponent<engine::Button>()->Press();
        Frames(3);
    }
};

TEST_F(UIXxTest, TabsSwitchBetweenDetailsPhotosAndWishes) {
    UIXx* frame = OpenForm<UIXx>(UIFormId::XxUI, "UIXx");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->UIBtns.size(), 3u);
    Frames(3);
    ASSERT_NE(Page("UIDes"), nullptr);
    // Details and photos share one screen, told apart by a bool: false for tab 0, true for tab 1.
    EXPECT_FALSE(std::any_cast<bool>(Page("UIDes")->data));
    EXPECT_EQ(Marked(*frame), 0);

    Press(*frame, 1);
    EXPECT_EQ(Marked(*frame), 1);
    ASSERT_NE(Page("UIDes"), nullptr);
    EXPECT_TRUE(std::any_cast<bool>(Page("UIDes")->data));

    Press(*frame, 2);
    EXPECT_EQ(Marked(*frame), 2);
    EXPECT_EQ(Page("UIDes"), nullptr);
    EXPECT_NE(Page("UIWishes"), nullptr);

    Press(*frame, 0);
    EXPECT_EQ(Marked(*frame), 0);
    EXPECT_EQ(Page("UIWishes"), nullptr);
    ASSERT_NE(Page("UIDes"), nullptr);
    EXPECT_FALSE(std::any_cast<bool>(Page("UIDes")->data));

    // Closing from the last tab must put the mark back on the first, or the closed frame would
    // keep a stale one.
    Press(*frame, 2);
    frame->Close();
    Frames(1);
    EXPECT_EQ(Marked(*frame), 0);
}

TEST_F(UIXxTest, TheCloseControlLeavesNothingBehind) {
    // Tabs 0 and 2 cover both page screens, either of which has to close with the frame.
    for (size_t tab : {0u, 2u}) {
        SCOPED_TRACE(tab);
        UIXx* frame = OpenForm<UIXx>(UIFormId::XxUI, "UIXx");
        ASSERT_NE(frame, nullptr);
        Frames(3);
        Press(*frame, tab);
        ASSERT_TRUE(Page("UIDes") || Page("UIWishes"));
        auto* close = XFinder::FindComponent_DFS<engine::Button>(frame->GetNode(), "btnClose");
        ASSERT_NE(close, nullptr) << "the frame has a close control";
        close->Press();
        Frames(3);
        EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::XxUI), nullptr);
        EXPECT_EQ(Page("UIDes"), nullptr);
        EXPECT_EQ(Page("UIWishes"), nullptr);
    }
}

}  // namespace
}  // namespace hall

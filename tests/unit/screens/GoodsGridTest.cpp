#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/worship/GoodsGrid.h"
#include "screens/worship/LampGrid.h"

namespace hall {
namespace {

// A grid built as its template is: name on a plate, count, icon and the gift mark.
struct GridTree {
    GridTree() {
        auto& plate = root.CreateChild("nameBg");
        plate.AddComponent<engine::RectTransform>();
        plate.AddComponent<engine::RawImage>();
        plate.CreateChild("txtName").AddComponent<engine::Text>();
        root.CreateChild("txtCount").AddComponent<engine::Text>();
        root.CreateChild("zp");
        auto& timePar = root.CreateChild("timePar");
        timePar.CreateChild("txtTime").AddComponent<engine::Text>();
    }
    engine::Node parent{"GoodsPar"};
    engine::Node root{"GoodsGrid"};
};

TEST(ShopGrid, NamePlateWidensUpTo160) {
    struct Case {
        const char* name;
        float width;
    };
    for (const Case& c : {Case{"白菊", 120}, Case{"永垂不朽", 160}, Case{"福寿长明灯", 160}}) {
        GridTree tree;
        auto& grid = tree.root.AddComponent<GoodsGrid>();
        grid.Init(tree.parent, GoodsGridData{4006, c.name, "", 0, true});
        ASSERT_TRUE(grid.nameBg);
        EXPECT_EQ(grid.nameBg->GetNode().Rect()->SizeDelta(), glm::vec2(c.width, 44)) << c.name;
        EXPECT_EQ(grid.txtName->GetText(), c.name);
        EXPECT_TRUE(grid.zp->ActiveSelf());
        grid.RefreshShow(3);
        EXPECT_EQ(grid.txtCount->GetText(), "x3");
        grid.RefreshShow(0);  // unchanged
        EXPECT_EQ(grid.txtCount->GetText(), "x3");
    }
}

TEST(ShopGrid, LampGridShowsTwoCharactersAndItsCountdown) {
    GridTree tree;
    auto& lamp = tree.root.AddComponent<LampGrid>();
    lamp.Init(tree.parent, LampGridData{1001, "福寿长明灯", "", "Lamp01", 0});
    EXPECT_EQ(lamp.txtName->GetText(), "福寿");
    EXPECT_FALSE(lamp.txtTimePar->ActiveSelf());
    lamp.ShowETime(86400 + 3600 + 61);
    EXPECT_TRUE(lamp.txtTimePar->ActiveSelf());
    EXPECT_EQ(lamp.txtTime->GetText(), "剩余1天");
    lamp.ShowETime(1);
    engine::FrameTime frame;
    frame.deltaTime = 1.01f;
    lamp.Update(frame);
    EXPECT_TRUE(lamp.txtTimePar->ActiveSelf());
    lamp.Update(frame);
    EXPECT_FALSE(lamp.txtTimePar->ActiveSelf());
    lamp.ShowTime(59);
    EXPECT_EQ(lamp.txtTime->GetText(), "剩余01时");
    lamp.Clear();
    EXPECT_EQ(lamp.GetTime(), 0);
    EXPECT_FALSE(lamp.txtTimePar->ActiveSelf());
}

}  // namespace
}  // namespace hall

/*
 * Checks a goods grid on a hand-built tree: the plate's width follows the name's length, and the
 * count text follows RefreshShow.
 */
#include <gtest/gtest.h>

#include "GridTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/worship/GoodsGrid.h"

namespace hall {
namespace {

using test::GridTree;

TEST(ShopGrid, NamePlateWidensUpTo160) {
    struct Case {
        const char* name;
        float width;
    };
    // Two characters give 120 and four give 160; the fifth adds nothing, so 160 is the cap.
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
        // A zero neither clears the text nor shows "x0"; the last count stays.
        grid.RefreshShow(0);  // unchanged
        EXPECT_EQ(grid.txtCount->GetText(), "x3");
    }
}

}  // namespace
}  // namespace hall

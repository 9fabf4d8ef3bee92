/*
 * Checks that a lamp grid shortens its name and passes its countdown on to the time label, which
 * is visible only while the countdown is shown.
 */
#include "screens/worship/LampGrid.h"

#include <gtest/gtest.h>

#include "GridTree.h"
#include "engine/base/Clock.h"
#include "engine/ui/Text.h"

namespace hall {
namespace {

using test::GridTree;

TEST(ShopGrid, LampGridShowsTwoCharactersAndItsCountdown) {
    GridTree tree;
    auto& lamp = tree.root.AddComponent<LampGrid>();
    lamp.Init(tree.parent, LampGridData{1001, "福寿长明灯", "", "Lamp01", 0});
    EXPECT_EQ(lamp.txtName->GetText(), "福寿");
    EXPECT_FALSE(lamp.txtTimePar->ActiveSelf());
    lamp.ShowETime(86400 + 3600 + 61);
    EXPECT_TRUE(lamp.txtTimePar->ActiveSelf());
    EXPECT_EQ(lamp.txtTime->GetText(), "剩余1天");
    // Replaces the remaining time instead of adding to it, so two frames of 1.01 seconds are
    // enough to pass zero and hide the label.
    lamp.ShowETime(1);
    engine::FrameTime frame;
    frame.deltaTime = 1.01f;
    lamp.Update(frame);
    EXPECT_TRUE(lamp.txtTimePar->ActiveSelf());
    lamp.Update(frame);
    EXPECT_FALSE(lamp.txtTimePar->ActiveSelf());
    // An expired lamp starts again when time is added.
    lamp.ShowTime(59);
    EXPECT_EQ(lamp.txtTime->GetText(), "剩余01时");
    lamp.Clear();
    EXPECT_EQ(lamp.GetTime(), 0);
    EXPECT_FALSE(lamp.txtTimePar->ActiveSelf());
}

}  // namespace
}  // namespace hall

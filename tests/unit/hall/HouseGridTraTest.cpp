/*
 * Reads anchor positions from named children of a base node, sends them through JSON and back, and
 * checks that malformed JSON is refused with an error naming the bad key.
 */
#include "hall/HouseGridTra.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace hall {
namespace {

TEST(HouseGridTraTest, AnchorsAreRoundedAndBadDataIsRefused) {
    engine::Node base("GridAnchors");
    base.SetLocalPosition({0.005f, 0, 0});
    base.CreateChild("TPos").SetLocalPosition({1.12f, 2, 40});
    base.CreateChild("XiangPos").SetLocalPosition({0.001f, 1.9f, 41});
    base.CreateChild("Other").SetLocalPosition({9, 9, 9});
    HouseGridTra grid;
    grid.BasePar = &base;
    grid.GetPos();
    ASSERT_EQ(grid.TPos.size(), 1u);
    // 0.005 + 1.12 = 1.125 is expected as 1.12, while Xiang keeps its third decimal: 0.005 + 0.001
    // = 0.006.
    EXPECT_FLOAT_EQ(grid.TPos[0].x, 1.12f);
    EXPECT_FLOAT_EQ(grid.Xiang.x, 0.006f);
    auto back = HouseGridTra::FromJson(grid.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TPos, grid.TPos);
    std::string error;
    EXPECT_FALSE(HouseGridTra::FromJson(nlohmann::json{{"TPos", {{1, 2}}}}, &error));
    EXPECT_NE(error.find("TPos"), std::string::npos);
}

}  // namespace
}  // namespace hall

/*
 * Checks how items turn into placements in the hall. PlanOwnedPlacements takes the whole owned
 * list and returns the steps in the order in which they are to be carried out, while
 * PurchasePlacement looks at a single table row and gives only the kind.
 */
#include <gtest/gtest.h>

#include "OfferingFixtures.h"
#include "screens/worship/OfferingPlacement.h"

namespace hall {
namespace {

using K = PlacementKind;

TEST(OfferingPlacement, OwnedOfferingsComeBackInTheirOrder) {
    const auto table = test::ShopTable();
    const std::vector<GoodsItem> owned{
        {4006, "白菊", 100, -3.3f, 1, 40},  // flower: last
        {1001, "福寿长明灯", 500, 0, 0, 0}, {4004, "红烛", 100, 9, 9, 9},
        {2003, "红烧鱼", 100, 1, 2, 3},     {1002, "平安长明灯", 900, 0, 0, 0},  // the longest lamp
        {4001, "清香", 100, 0, 0, 0},       {9999, "?", 100, 0, 0, 0},           // unknown: left out
        {4013, "永垂不朽", 100, 4, 0, 41},  {1003, "如意长明灯", 900, 0, 0, 0},  // as long, but later
    };
    // Only goods and wreaths carry their position along; the candles lose their 9, 9, 9. Only the
    // lamp carries its time. Of the lamps with 500, 900 and 900 the first 900 wins, and its step
    // comes after the other kinds but before the flower.
    const std::vector<OwnedPlacement> expected{
        {K::Candles, 4004, {0, 0, 0}, 0}, {K::Goods, 2003, {1, 2, 3}, 0}, {K::Thurification, 4001, {}, 0},
        {K::Wreath, 4013, {4, 0, 41}, 0}, {K::Lamps, 1002, {}, 900},      {K::Goods, 4006, {-3.3f, 1, 40}, 0},
    };
    EXPECT_EQ(PlanOwnedPlacements(owned, *table), expected);
}

TEST(OfferingPlacement, NoLampOwnedPlacesNoLamp) {
    const auto table = test::ShopTable();
    const auto steps = PlanOwnedPlacements({{2001, "全猪", 10, 1, 1, 1}}, *table);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, K::Goods);
}

TEST(OfferingPlacement, BoughtItemsByKind) {
    const auto table = test::ShopTable();
    struct Case {
        int id;
        K kind;
    };
    for (const Case& c :
         {Case{3001, K::Fire}, Case{4004, K::Candles}, Case{1001, K::None}, Case{4001, K::Thurification},
          Case{4013, K::Wreath}, Case{4006, K::Goods}, Case{2001, K::Goods}}) {
        EXPECT_EQ(PurchasePlacement(*table->GetDataRow(c.id)), c.kind) << c.id;
    }
}

}  // namespace
}  // namespace hall

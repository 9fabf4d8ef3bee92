/*
 * Checks the rules that decide what the shop cabinets show: which table rows belong to a cabinet,
 * which bucket a gift falls in, how tall a cabinet becomes and how wide its name plates are. Most
 * tests take rows from ShopTable by id prefix and hand them to a plan function. The rows are
 * pointers into that table, so the table has to stay alive while they are used. Several expected
 * counts depend on which fixture rows are closed.
 */
#include <gtest/gtest.h>

#include "OfferingFixtures.h"
#include "screens/worship/OfferingCatalog.h"

namespace hall {
namespace {

std::vector<int> Ids(const std::vector<const DRItem*>& rows) {
    std::vector<int> ids;
    for (const DRItem* row : rows) {
        ids.push_back(row->Id);
    }
    return ids;
}

TEST(ShopCatalog, CabinetsTakeRowsByTheFirstDigitOfTheId) {
    const auto table = test::ShopTable();
    EXPECT_EQ(Ids(RowsWithIdPrefix(*table, "1")), (std::vector<int>{1001, 1002, 1003}));
    // The result follows the order of the table, not of the ids: 3004 stands before 3002 in the
    // fixture. Closed rows such as 3007 are still returned, and leaving them out is up to the
    // later steps.
    EXPECT_EQ(Ids(RowsWithIdPrefix(*table, "3")), (std::vector<int>{3001, 3004, 3002, 3006, 3007}));
    EXPECT_TRUE(RowsWithIdPrefix(*table, "9").empty());
    EXPECT_TRUE(IdStartsWith(10, "1"));
    // 21 contains a 1 but does not start with it, so a match anywhere in the number would fail
    // here.
    EXPECT_FALSE(IdStartsWith(21, "1"));
}

TEST(ShopCatalog, ShopBuildsLampsThenGoodsThenFlowersThenFire) {
    std::vector<std::pair<int, int>> order;
    for (const ShopCabinet& c : ShopCabinets()) {
        // -1 stands for a cabinet without a gift bucket, so that both fields fit into one
        // comparable pair.
        order.emplace_back(c.idPrefix, c.giftBucket ? static_cast<int>(*c.giftBucket) : -1);
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, -1}, {2, 0}, {4, 2}, {3, 1}}));
}

TEST(ShopCatalog, GiftsGoToBucketsByType) {
    GiftBuckets buckets;
    buckets[1].push_back({3001, 9});  // the caller empties the buckets; this one stays
    // Types 2 and 4 share bucket 0, type 5 goes to bucket 1 and type 8 to bucket 2. Within a
    // bucket the gifts keep the order of the list, so 2003 comes before 2013.
    DistributeGiftList(buckets,
                       {{2, {{2003, 1}}}, {5, {{3004, 2}}}, {8, {{4006, 3}, {4001, 1}}}, {4, {{2013, 4}}}});
    ASSERT_EQ(buckets[0].size(), 2u);
    EXPECT_EQ(buckets[0][0].itemId, 2003);
    EXPECT_EQ(buckets[0][1].itemId, 2013);
    ASSERT_EQ(buckets[1].size(), 2u);
    EXPECT_EQ(buckets[1][1].itemNum, 2);
    ASSERT_EQ(buckets[2].size(), 2u);
    EXPECT_EQ(buckets[2][1].itemId, 4001);
}

TEST(ShopCatalog, ClosedItemGetsNoGridButCountsInTheHeight) {
    const auto table = test::ShopTable();
    // 2001, 2003 open and 2008 closed, plus two gifts: five places, two rows.
    auto plan = PlanGoodsCabinet(RowsWithIdPrefix(*table, "2"), {{2003, 2}, {4006, 1}}, *table);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->gifts.size(), 2u);
    // isZP marks the entries planned as gifts; the goods planned from the same table keep it
    // false.
    EXPECT_TRUE(plan->gifts[0].data.isZP);
    EXPECT_EQ(plan->gifts[0].data.Name, "红烧鱼");
    EXPECT_EQ(plan->gifts[0].count, 2);
    EXPECT_EQ(plan->gifts[1].data.iconSpr, "Icon4006");
    ASSERT_EQ(plan->goods.size(), 2u);
    EXPECT_EQ(plan->goods[0].Id, 2001);
    EXPECT_FALSE(plan->goods[0].isZP);
    EXPECT_EQ(plan->goods[1].Id, 2003);
    // A row of places is 261 high. Five places taking two rows here and three lamp rows taking one
    // below mean that a row holds three or four.
    EXPECT_EQ(plan->size, glm::vec2(628, 2 * 261));

    // Three lamp rows, one closed: two grids, still one row of height.
    auto lamps = PlanLampCabinet(RowsWithIdPrefix(*table, "1"), {});
    ASSERT_TRUE(lamps);
    EXPECT_EQ(lamps->lamps.size(), 2u);
    EXPECT_EQ(lamps->size, glm::vec2(628, 261));
}

TEST(ShopCatalog, CabinetWithoutRowsShowsNothingNotEvenItsGifts) {
    const auto table = test::ShopTable();
    EXPECT_FALSE(PlanGoodsCabinet({}, {{2003, 2}}, *table));
    EXPECT_FALSE(PlanLampCabinet({}, {{1001, "", 100, 0, 0, 0}}));
}

TEST(ShopCatalog, GiftOfAnUnknownItemIsLeftOut) {
    const auto table = test::ShopTable();
    // 4999 has no row in the table, so there is no data to show for it. The known gift after it is
    // still planned.
    auto plan = PlanGoodsCabinet(RowsWithIdPrefix(*table, "4"), {{4999, 1}, {4001, 1}}, *table);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->gifts.size(), 1u);
    EXPECT_EQ(plan->gifts[0].data.Id, 4001);
    EXPECT_EQ(plan->size, glm::vec2(628, 2 * 261));  // 1 gift + 4 rows
}

TEST(ShopCatalog, OwnedLampsGiveTheirGridsTheirTime) {
    const auto table = test::ShopTable();
    // 2003 is no lamp and matches no grid. 1002 is owned twice, and its grid gets 7200, not 9 and
    // not the sum of 7209.
    std::vector<GoodsItem> owned{{2003, "", 50, 1, 2, 3}, {1002, "", 7200, 0, 0, 0}, {1002, "", 9, 0, 0, 0}};
    auto plan = PlanLampCabinet(RowsWithIdPrefix(*table, "1"), owned);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->lamps.size(), 2u);
    EXPECT_EQ(plan->lamps[0].data.Id, 1001);
    EXPECT_FALSE(plan->lamps[0].remaining);
    EXPECT_EQ(plan->lamps[1].data.Name, "平安长明灯");
    EXPECT_EQ(plan->lamps[1].remaining, 7200);
}

TEST(ShopCatalog, NamePlateIsFortyACharacterFrom120To160) {
    struct Case {
        const char* name;
        float width;
    };
    // Three characters give 3 * 40 = 120, which is also the lower bound. Four give 160, and five
    // would give 200 but are held at 160.
    for (const Case& c : {Case{"", 120}, Case{"白菊", 120}, Case{"红烧鱼", 120}, Case{"永垂不朽", 160},
                          Case{"福寿长明灯", 160}, Case{"ab", 120}}) {
        EXPECT_EQ(NamePlateWidth(c.name), c.width) << c.name;
    }
}

TEST(ShopCatalog, CharactersAreCountedNotBytes) {
    // Each of these characters takes three bytes in UTF-8, so counting bytes would give 12 here.
    EXPECT_EQ(CharCount("纸扎祭品"), 4u);
    EXPECT_EQ(FirstChars("福寿长明灯", 2), "福寿");
    EXPECT_EQ(FirstChars("灯", 2), "灯");
    EXPECT_EQ(FirstChars("a灯b", 2), "a灯");
}

TEST(FireCabinet, OneCabinetPerDesignTypeInOrderOfFirstAppearance) {
    const auto table = test::ShopTable();
    const auto groups = GroupByDesignType(RowsWithIdPrefix(*table, "3"));
    ASSERT_EQ(groups.size(), 3u);
    // Rows 3001 and 3002 land in one group although 3004 stands between them, so comparing
    // neighbouring rows would not be enough.
    EXPECT_EQ(groups[0].designType, "元宝");
    ASSERT_EQ(groups[0].rows.size(), 2u);
    EXPECT_EQ(groups[0].rows[0]->Id, 3001);
    EXPECT_EQ(groups[0].rows[1]->Id, 3002);
    EXPECT_EQ(groups[1].designType, "纸钱");
    EXPECT_EQ(groups[2].designType, "纸扎祭品");
    EXPECT_EQ(groups[2].rows.size(), 2u);  // the closed one too; the cabinet skips it
}

TEST(FireCabinet, WidePlateFromFourCharacters) {
    EXPECT_FALSE(NeedsWidePlate("赠品"));
    // Three such characters are nine bytes in UTF-8 and still stay narrow, while the four bytes of
    // "abcd" are wide: the limit is in characters.
    EXPECT_FALSE(NeedsWidePlate("纸扎品"));
    EXPECT_TRUE(NeedsWidePlate("纸扎祭品"));
    EXPECT_TRUE(NeedsWidePlate("abcd"));
}

}  // namespace
}  // namespace hall

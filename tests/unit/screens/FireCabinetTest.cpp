/*
 * Checks how shop rows are grouped into cabinets by design type, and which type names need the
 * wide plate.
 */
#include <gtest/gtest.h>

#include "OfferingFixtures.h"
#include "screens/worship/OfferingCatalog.h"

namespace hall {
namespace {

TEST(FireCabinet, OneCabinetPerDesignTypeInOrderOfFirstAppearance) {
    const auto table = test::ShopTable();
    const auto groups = GroupByDesignType(RowsWithIdPrefix(*table, "3"));
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(groups.size(), 3u);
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
    // Three Chinese characters take nine bytes in UTF-8 yet stay narrow, while the four bytes of
    // "abcd" are wide: characters count, not bytes.
    EXPECT_FALSE(NeedsWidePlate("纸扎品"));
    EXPECT_TRUE(NeedsWidePlate("纸扎祭品"));
    EXPECT_TRUE(NeedsWidePlate("abcd"));
}

}  // namespace
}  // namespace hall

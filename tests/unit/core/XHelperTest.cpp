/*
 * Checks the item type words at both ends, 1 and 9, with empty text just outside, and that AddL
 * appends one vector rounded to hundredths.
 */
#include "core/XHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace hall {
namespace {

TEST(XHelperTest, ItemTypesAndRounding) {
    EXPECT_EQ(XHelper::GetItemType(1), "长明灯");
    EXPECT_EQ(XHelper::GetItemType(9), "套餐");
    EXPECT_EQ(XHelper::GetItemType(0), "");
    EXPECT_EQ(XHelper::GetItemType(10), "");
    std::vector<glm::vec3> list;
    XHelper::AddL(list, 1.125f, 1.375f, -2.345678f);
    ASSERT_EQ(list.size(), 1u);
    // 1.125 and 1.375 are exact ties in binary and go to the even hundredth: 1.12 and 1.38.
    EXPECT_FLOAT_EQ(list[0].x, 1.12f);
    EXPECT_FLOAT_EQ(list[0].y, 1.38f);
    EXPECT_FLOAT_EQ(list[0].z, -2.35f);
}

}  // namespace
}  // namespace hall

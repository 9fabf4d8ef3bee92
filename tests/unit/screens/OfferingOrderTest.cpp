/*
 * Checks the state of one order: the chosen item, a count and a number of days, from which the
 * price and its text are worked out. Show picks the item and sets the days, so it has to come
 * before SetDays. Without an item the price is 0.
 */
#include <gtest/gtest.h>

#include "OfferingFixtures.h"
#include "screens/worship/OfferingOrder.h"

namespace hall {
namespace {

DRItem Row(int id, int type, int price) {
    DRItem row;
    row.Id = id;
    row.Type = type;
    row.BuyPrice = price;
    return row;
}

TEST(ShopOrder, LampPriceIgnoresDaysOtherItemsPayPerDay) {
    struct Case {
        int type;
        int count;
        int days;
        int64_t price;
    };
    // Type 1 is the lamp: two cost 2 * 520 = 1040 for 365 days and for 30 alike. Two of type 2 for
    // 30 days cost 2 * 30 * 520 = 31200.
    for (const Case& c : {Case{1, 2, 365, 2 * 520}, Case{1, 2, 30, 2 * 520}, Case{2, 2, 30, 2 * 30 * 520},
                          Case{5, 3, 1, 3 * 520}, Case{8, 999, 365, int64_t{999} * 365 * 520}}) {
        OfferingOrder order;
        order.Show(Row(1, c.type, 520));
        // The count is already 1 after Show on a new order, so count - 1 calls reach the wanted
        // number.
        for (int i = 1; i < c.count; ++i) {
            order.Add();
        }
        order.SetDays(c.days);
        EXPECT_EQ(order.Price(), c.price) << "type " << c.type << " days " << c.days;
        EXPECT_EQ(order.AmountText(), std::to_string(c.price) + "思念币");
    }
}

TEST(ShopOrder, CountStaysBetween1And999) {
    OfferingOrder order;
    order.Show(Row(2003, 2, 18));
    order.Minus();
    EXPECT_EQ(order.Num(), 1);
    for (int i = 0; i < 1005; ++i) {
        order.Add();
    }
    EXPECT_EQ(order.Num(), 999);
    // The calls beyond 999 are not remembered, so a single Minus leads straight to 998.
    order.Minus();
    EXPECT_EQ(order.Num(), 998);
}

TEST(ShopOrder, ShowKeepsTheCountButResetsTheDays) {
    OfferingOrder order;
    order.Show(Row(1001, 1, 365));
    EXPECT_TRUE(order.IsLamp());
    EXPECT_EQ(order.CTime(), 365);
    EXPECT_EQ(order.TimeText(), "1年");
    order.Add();
    order.SetDays(30);
    // The 2 from Add survives the change of item, while the 30 days give way to the starting value
    // of the new one: 365 for a lamp, 1 for other items.
    order.Show(Row(2003, 2, 18));
    EXPECT_FALSE(order.IsLamp());
    EXPECT_EQ(order.CTime(), 1);
    EXPECT_EQ(order.TimeText(), "1天");
    EXPECT_EQ(order.Num(), 2);

    order.SetDays(7);
    // Reset puts the count and the days back but keeps the item; only Forget drops it.
    order.Reset();
    EXPECT_EQ(order.Num(), 1);
    EXPECT_EQ(order.CTime(), 1);
    ASSERT_TRUE(order.ItemData());
    order.Forget();
    EXPECT_FALSE(order.ItemData());
    EXPECT_EQ(order.Price(), 0);
}

TEST(ShopOrder, BalanceText) {
    EXPECT_EQ(OfferingOrder::BalanceText(1280), "剩余思念币:1280");
}

}  // namespace
}  // namespace hall

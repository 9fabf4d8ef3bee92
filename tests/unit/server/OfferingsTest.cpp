// Purchases and gifts: charges, short balances, lamps that add up, fire that burns out, the feed.
#include <algorithm>
#include <map>

#include "ServerHarness.h"

namespace hall::server::test {
namespace {

class OfferingsTest : public ServerTest {
protected:
    // Group tablet 1 of the demo: the grandparents, made by the main user.
    BaseArgs Buy(const std::string& query, const std::string& token = kMainToken) {
        // The caller's query names the item, count, days and type; the group tablet and the spot
        // are fixed. The unusual x of 1.5 lets a test find these goods again.
        return Decode<std::string>(
            Post("/game/group/tablet/buy?" + query + "&groupTabletId=1&target=2&x=1.5&y=2&z=44", token));
    }
    std::vector<GoodsItem> Goods() {
        return Ok<GroupTabletResult>(Get("/game/group/tablet/getById?groupTabletId=1&stId=1")).items;
    }
    // Adds up the seconds left over all goods of one item. Zero can mean that none stands there or
    // that its time has run out.
    static int Seconds(const std::vector<GoodsItem>& goods, int itemId) {
        int total = 0;
        for (const GoodsItem& g : goods) {
            total += g.id == itemId ? g.timeRemaining : 0;
        }
        return total;
    }
};

TEST_P(OfferingsTest, PricesFollowTheItemTable) {
    struct Case {
        const char* query;
        int cost;
    };
    // Lamp 100 a unit whatever the days; fire 20 a unit; flowers 10 a unit and day.
    for (Case c :
         {Case{"byCount=2&days=365&itemId=1001", 200}, Case{"byCount=3&type=BUY&days=1&itemId=3001", 60},
          Case{"byCount=2&type=BUY&days=3&itemId=2001", 60}}) {
        // The balance is read afresh for each case, so a wrong charge in one does not spoil the
        // next. The lamp costs 2 * 100 = 200 although 365 days are asked for, the fire 3 * 20 = 60
        // and the flowers 2 * 10 * 3 = 60.
        int before = Balance();
        EXPECT_TRUE(Buy(c.query).success) << c.query;
        EXPECT_EQ(before - Balance(), c.cost) << c.query;
    }
    auto goods = Goods();
    // Looks for the spot, not the item, to show that the coordinates of a purchase are kept. 1.5
    // has an exact binary form, so comparing with == works.
    auto flower = std::find_if(goods.begin(), goods.end(), [](const GoodsItem& g) { return g.x == 1.5f; });
    ASSERT_NE(flower, goods.end());
}

TEST_P(OfferingsTest, ShortWalletAnswers111AndChargesNothing) {
    int before = Balance(kMemberToken);
    std::size_t standing = Goods().size();
    // At 10 coins a unit and day this would cost 999 * 10 * 30 = 299,700.
    auto answer = Buy("byCount=999&type=BUY&days=30&itemId=2001", kMemberToken);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.code, 111);
    EXPECT_FALSE(answer.message.empty());
    EXPECT_EQ(Balance(kMemberToken), before);
    // A refusal must leave no goods behind either, not just the balance as it was.
    EXPECT_EQ(Goods().size(), standing);
}

TEST_P(OfferingsTest, GiftUnitsAreUsedOnce) {
    auto gifts = Ok<std::vector<GiftListResultItem>>(Get("/game/gift/list"));
    // Listed under the item's own kind: fruit 4, fire 5, flowers 8 (the client's three buckets).
    const std::map<int, int> kinds = {{2002, 4}, {3001, 5}, {2001, 8}};
    std::map<int, int> units;
    for (const auto& bucket : gifts) {
        for (const auto& item : bucket.items) {
            units[item.itemId] = item.itemNum;
            // at() throws for an item that is not in the table, so an unexpected gift fails the
            // test as well.
            EXPECT_EQ(bucket.type, kinds.at(item.itemId));
        }
    }
    // The purchases below rely on exactly two units. An item that was not listed reads as 0 here
    // and stops the test.
    ASSERT_EQ(units[3001], 2);
    int before = Balance();
    EXPECT_TRUE(Buy("byCount=1&type=GIFT&days=1&itemId=3001").success);
    EXPECT_TRUE(Buy("byCount=1&type=GIFT&days=1&itemId=3001").success);
    // With both units used, the answer is the same code 111 as for a short wallet; the server must
    // not fall back on charging coins.
    auto third = Buy("byCount=1&type=GIFT&days=1&itemId=3001");
    EXPECT_FALSE(third.success);
    EXPECT_EQ(third.code, 111);
    // One comparison covers all three attempts: neither a used gift nor the refused one may touch
    // the wallet.
    EXPECT_EQ(Balance(), before);
    for (const auto& bucket : Ok<std::vector<GiftListResultItem>>(Get("/game/gift/list"))) {
        for (const auto& item : bucket.items) {
            EXPECT_NE(item.itemId, 3001) << "used-up gift still listed";
        }
    }
}

TEST_P(OfferingsTest, ALampBoughtTwiceAddsUpItsSeconds) {
    // Group tablet 3 (the father alone, by the member) has no lamp yet.
    auto buy = [&] {
        return Decode<std::string>(
            Post("/game/group/tablet/buy?byCount=2&days=1&itemId=1001&groupTabletId=3&target=2&x=0&y=0&z=0"));
    };
    // Each purchase is 2 units for 1 day, worth 2 * 86400 = 172,800 seconds.
    ASSERT_TRUE(buy().success);
    ASSERT_TRUE(buy().success);
    auto goods = Ok<GroupTabletResult>(Get("/game/group/tablet/getById?groupTabletId=3&stId=1")).items;
    int lamps = 0;
    for (const GoodsItem& g : goods) {
        if (g.id == 1001) {
            ++lamps;
            // Both purchases together give 345,600 seconds. The margin of 5 allows for the time
            // that passes between buying and reading.
            EXPECT_NEAR(g.timeRemaining, 4 * 86400, 5);
        }
    }
    // The second purchase must lengthen the lamp that already stands there, not set a second one
    // beside it.
    EXPECT_EQ(lamps, 1);
}

TEST_P(OfferingsTest, AFireOfferingBurnsItsContSecondsThenIsGone) {
    ASSERT_TRUE(Buy("byCount=1&type=BUY&days=1&itemId=3001").success);
    // One fire lasts 30 seconds even though the query says one day; the margin covers the time the
    // requests take.
    EXPECT_NEAR(Seconds(Goods(), 3001), 30, 2);
    // Moves the server's clock one second past the end of the fire, so the test need not wait for
    // it.
    AdvanceClock(31 * 1000);
    EXPECT_EQ(Seconds(Goods(), 3001), 0);
}

TEST_P(OfferingsTest, PushingTurnsNewOfferingsIntoFeedLines) {
    auto feed = [&](const std::string& token) {
        return Ok<WorshipMessageResult>(
            Get("/game/group/tablet/worship/message?ancestralHallId=1&pageIndex=1&pageSize=10", token));
    };
    int before = feed(kMainToken).total;
    ASSERT_TRUE(Buy("byCount=2&type=BUY&days=1&itemId=2001").success);
    ASSERT_TRUE(Buy("byCount=1&type=BUY&days=1&itemId=2002").success);
    EXPECT_EQ(feed(kMainToken).total, before) << "nothing is published before the push";
    // The push is sent twice on purpose: the second finds nothing new, so the total below rises by
    // 2 and not by 4.
    ASSERT_TRUE(Decode<std::string>(Post("/game/group/tablet/push/worship/message?groupTabletId=1")).success);
    ASSERT_TRUE(Decode<std::string>(Post("/game/group/tablet/push/worship/message?groupTabletId=1")).success);
    auto mine = feed(kMainToken);
    ASSERT_EQ(mine.total, before + 2);
    // The newest line comes first, so the fruit, bought last, is record 0 and the flowers are
    // record 1.
    const auto& newest = mine.records.at(0);
    EXPECT_EQ(newest.itemName, "水果");
    // The count is written only when it is above one: two flowers give "鲜花x2", a single fruit just
    // its name.
    EXPECT_EQ(mine.records.at(1).itemName, "鲜花x2");
    EXPECT_EQ(newest.tabletNames, (std::vector<std::string>{"陈德厚", "王秀英"}));
    EXPECT_EQ(newest.name, "陈志远");
    EXPECT_TRUE(newest.isMyself);
    EXPECT_TRUE(newest.isClick);
    EXPECT_EQ(newest.groupTabletId, "1");
    // The same line read with another member's token: isMyself depends on who asks, not on what is
    // stored.
    EXPECT_FALSE(feed(kMemberToken).records.at(0).isMyself);
    // The user id in a feed line must be enough for another member to open the buyer's card.
    auto card = Ok<TabletUserInfo>(Get("/game/group/tablet/tree/info?userId=" + newest.userId, kMemberToken));
    EXPECT_EQ(card.name, "陈志远");
    EXPECT_EQ(card.fatherName, "陈明山");
}

INSTANTIATE_TEST_SUITE_P(Stores, OfferingsTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test

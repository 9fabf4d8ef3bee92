// The wallet, top-up offers paid through the development payment, activities and recharge rewards.
#include <map>

#include "ServerHarness.h"
#include "server/pictures/ImageCodec.h"

namespace hall::server::test {
namespace {

class WalletTest : public ServerTest {
protected:
    // As the tests below show, a level's status is 0 while it is not reached, 1 when it can be
    // claimed and 2 once it has been claimed. The levels and totals are those of the token's user.
    std::vector<RechargeGrid> Levels(const std::string& token = kMainToken) {
        return Ok<std::vector<RechargeGrid>>(Get("/game/worth/list", token));
    }
    // Pays for an offer through the development endpoint. Returning BaseArgs keeps the success
    // flag, code and message and drops the result; Claim does the same.
    BaseArgs Pay(int exchangeId, const std::string& token = kMainToken) {
        return Decode<std::string>(Post("/dev/pay?exchangeId=" + std::to_string(exchangeId), token));
    }
    BaseArgs Claim(const std::string& id, const std::string& token = kMainToken) {
        return Decode<std::string>(Get("/game/worth/receive?id=" + id, token));
    }
    // Gift units by item id.
    std::map<int, int> Gifts(const std::string& token = kMainToken) {
        std::map<int, int> units;
        // The endpoint groups gifts by kind. Units are added up, so an item listed more than once
        // still gets one total.
        for (const auto& kind : Ok<std::vector<GiftListResultItem>>(Get("/game/gift/list", token))) {
            for (const auto& gift : kind.items) {
                units[gift.itemId] += gift.itemNum;
            }
        }
        return units;
    }
    // The picture behind one of our picture URLs, decoded.
    std::optional<RgbImage> Picture(const std::string& url) {
        // Get takes a path, so the server's address is cut off the front. The url must begin with
        // BaseUrl(); one shorter than that makes substr throw.
        const std::string path = url.substr(BaseUrl().size());
        // No token is sent, so pictures have to be readable without a login.
        auto answer = Get(path, "");
        if (!answer || answer->status != 200) {
            return std::nullopt;
        }
        return DecodePicture(answer->body, 1 << 24);
    }
};

TEST_P(WalletTest, OffersAreListedCheapestFirstWithTheirDiscounts) {
    auto offers = Ok<std::vector<ExchangeItem>>(Get("/game/wallet/exchange/list"));
    ASSERT_EQ(offers.size(), 5u);
    for (size_t i = 1; i < offers.size(); ++i) {
        // Strictly less, so two offers at the same price fail as well. Other tests rely on this
        // order when they pick an offer by its index.
        EXPECT_LT(offers[i - 1].price, offers[i].price);
    }
    EXPECT_EQ(offers[0].type, "1") << "the smallest offer has no discount";
    EXPECT_EQ(offers[3].type, "8");
    // Ten coins a yuan is the plain rate: at a price of 100, the offer must give more than 1000.
    EXPECT_GT(offers[3].exchange, offers[3].price * 10) << "a discount gives more than ten coins a yuan";
}

TEST_P(WalletTest, PayingCreditsTheCoinsAndCountsTheYuanTowardsTheLevels) {
    auto offers = Ok<std::vector<ExchangeItem>>(Get("/game/wallet/exchange/list"));
    const ExchangeItem& thirty = offers[1];
    // Stops here if the second offer is no longer the 30 yuan one, since the level checks below
    // are worked out from that amount.
    ASSERT_EQ(thirty.price, 30);
    const int before = Balance();
    auto levels = Levels();
    ASSERT_EQ(levels.size(), 3u);
    // The user must start with nothing paid, or the 30 below would not be the whole total.
    for (const RechargeGrid& level : levels) {
        EXPECT_EQ(level.status, 0) << level.money;
        EXPECT_EQ(level.rechargeMoney, 0);
    }
    EXPECT_TRUE(Pay(thirty.exchangeId).success);
    EXPECT_EQ(Balance(), before + thirty.exchange);
    levels = Levels();
    EXPECT_EQ(levels[0].money, 30);
    // The threshold is inclusive: a total of exactly 30 reaches the level at 30, and the next
    // level stays at 0.
    EXPECT_EQ(levels[0].status, 1) << "30 yuan reach the first level";
    EXPECT_EQ(levels[1].status, 0);
    EXPECT_EQ(levels[0].rechargeMoney, 30);
    EXPECT_EQ(Levels(kMemberToken)[0].rechargeMoney, 0) << "each user has his own total";

    // An unknown offer is refused before any coins move, which the balance check confirms.
    auto unknown = Pay(999);
    EXPECT_FALSE(unknown.success);
    EXPECT_EQ(unknown.code, 404);
    EXPECT_EQ(unknown.message, "充值项不存在");
    EXPECT_EQ(Balance(), before + thirty.exchange) << "a refused payment credits nothing";
}

TEST_P(WalletTest, AReachedLevelIsClaimedOnceAndGrantsItsGifts) {
    const auto levels = Levels();
    const RechargeGrid& first = levels[0];
    ASSERT_FALSE(first.list.empty());
    // Claimed before any payment, so the refusal is for the level not being reached and not for an
    // earlier claim.
    auto open = Claim(first.id);
    EXPECT_FALSE(open.success) << "a level not reached cannot be claimed";
    EXPECT_EQ(open.message, "累计充值未达到领取条件");

    // The offer at index 1 costs 30 yuan, just enough for the first level.
    ASSERT_TRUE(Pay(Ok<std::vector<ExchangeItem>>(Get("/game/wallet/exchange/list"))[1].exchangeId).success);
    // Taken after the payment and before the claim, so any difference comes from the claim alone.
    const auto before = Gifts();
    EXPECT_TRUE(Claim(first.id).success);
    auto after = Gifts();
    for (const RechargeGoodsItem& gift : first.list) {
        bool found = false;
        // Gifts are matched by amount: some item must have grown by exactly itemNum, as from 3 to
        // 8 for a gift of 5. An item missing from the earlier map counts as 0 before.
        for (const auto& [itemId, units] : after) {
            if (units - (before.count(itemId) ? before.at(itemId) : 0) == gift.itemNum) {
                found = true;
            }
        }
        EXPECT_TRUE(found) << gift.name << " x" << gift.itemNum;
    }
    EXPECT_EQ(Levels()[0].status, 2);
    auto again = Claim(first.id);
    EXPECT_FALSE(again.success);
    EXPECT_EQ(again.message, "奖励已领取");
    // Compares the whole maps, so neither a changed amount nor a new item would go unnoticed.
    EXPECT_EQ(Gifts(), after) << "a second claim grants nothing";
}

TEST_P(WalletTest, ActivitiesAndGiftsCarryPicturesTheServerServes) {
    auto activities = Ok<std::vector<TypeListResultItem>>(Get("/game/activity/type/list"));
    ASSERT_EQ(activities.size(), 2u);
    EXPECT_EQ(activities[0].activityKey, "FIRSTCHARGE");
    EXPECT_TRUE(activities[0].isPopout);
    EXPECT_EQ(activities[1].activityKey, "COUNTCHARGE");
    EXPECT_FALSE(activities[1].isPopout);
    auto advert = Picture(activities[0].popoutImg);
    // An empty result means the picture was not served or did not decode. The check must stop the
    // test, because the next line reads through the optional.
    ASSERT_TRUE(advert);
    EXPECT_GT(advert->width, advert->height) << "the advertisement is a landscape poster";
    for (const auto& activity : activities) {
        auto description = Picture(activity.descUrl);
        ASSERT_TRUE(description) << activity.name;
        EXPECT_LT(description->width, description->height) << "a description page";
    }
    for (const RechargeGrid& level : Levels()) {
        for (const RechargeGoodsItem& gift : level.list) {
            EXPECT_FALSE(gift.name.empty());
            EXPECT_TRUE(Picture(gift.img)) << gift.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, WalletTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test

/*
 * Checks the requests for listing gifts, buying or giving goods, lighting a lamp and announcing
 * worship. The purchases share one endpoint and differ in their query keys, so the rows spell out
 * the complete URL. A separate case repeats a purchase under another process locale, because
 * coordinates are written as text.
 */
#include "ApiTestSupport.h"
#include "backend/OfferingApi.h"

namespace hall {
namespace {

class OfferingApiTest : public ApiTest {};

TEST_F(OfferingApiTest, OfferingRequests) {
    using M = HttpMethod;
    // BuyBurning sends no days, while LightLamp sends no type and fills in target 2 at 0,0,0
    // itself. Coordinates use their short form: 3.0F is written as 3 and 0.1F as 0.1, without
    // trailing digits.
    ExpectRequests({
        {"GiftList", api::GiftList(), M::Get, Url("/game/gift/list"), std::nullopt},
        {"BuyGoods", api::BuyGoods(2, api::BuyType::Buy, 7, 20003, "g1", {2, 1.5F, -0.25F, 3.0F}), M::Post,
         Url("/game/group/tablet/buy?byCount=2&type=BUY&days=7&itemId=20003&groupTabletId=g1"
             "&target=2&x=1.5&y=-0.25&z=3"),
         std::nullopt},
        {"GiveBurningGoods", api::BuyGoods(1, api::BuyType::Gift, 1, 30001, "g1", {1, 0.1F, 0, 12.5F}),
         M::Post,
         Url("/game/group/tablet/buy?byCount=1&type=GIFT&days=1&itemId=30001&groupTabletId=g1"
             "&target=1&x=0.1&y=0&z=12.5"),
         std::nullopt},
        {"BuyBurning", api::BuyBurning(3, api::BuyType::Buy, 30002, "g 1", {4, -1, 2, 0}), M::Post,
         Url("/game/group/tablet/"
             "buy?byCount=3&type=BUY&itemId=30002&groupTabletId=g%201&target=4&x=-1&y=2&z=0"),
         std::nullopt},
        {"LightLamp", api::LightLamp(1, 30, 10001, "g1"), M::Post,
         Url("/game/group/tablet/buy?byCount=1&days=30&itemId=10001&groupTabletId=g1&target=2&x=0&y=0&z=0"),
         std::nullopt},
        {"PushWorshipMessage", api::PushWorshipMessage("g1"), M::Post,
         Url("/game/group/tablet/push/worship/message?groupTabletId=g1"), std::nullopt},
    });
}

TEST_F(OfferingApiTest, PlaceKeepsADecimalPointUnderACommaDecimalLocale) {
    // Must exist before the URL is built, since the formatting has to happen while the comma
    // locale is in force.
    CommaDecimalLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no comma-decimal locale installed (Debian package locales-all provides de_DE.UTF-8)";
    }
    // Proves the locale really took effect; otherwise the URL check would pass without testing
    // anything.
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
    EXPECT_EQ(api::BuyGoods(1, api::BuyType::Buy, 3, 20001, "g1", {2, 1.25F, -3.5F, 0.75F}).url,
              Url("/game/group/tablet/buy?byCount=1&type=BUY&days=3&itemId=20001&groupTabletId=g1"
                  "&target=2&x=1.25&y=-3.5&z=0.75"));
}

}  // namespace
}  // namespace hall

/*
 * Compares requests built for startup, group tablets, the wallet and worth with literal methods
 * and URLs. Builders run inside a table whose rows hold a label, the request, its HTTP method, URL
 * and optional body, and ExpectRequests checks them. Further cases pin down id escaping and the
 * picture-resize query.
 */
#include "ApiTestSupport.h"
#include "backend/HallApi.h"

namespace hall {
namespace {

class HallApiTest : public ApiTest {};

TEST_F(HallApiTest, StartupHallAndUserRequests) {
    using M = HttpMethod;
    // The space in "st 2" must arrive as %20; nullopt in the last cell means no body.
    ExpectRequests({
        {"VersionLatest", api::VersionLatest("Android"), M::Get,
         Url("/game/version/latest?platform=Android&gameVersion=0.4&internalVersion=2"), std::nullopt},
        {"HallInit", api::HallInit("g-1", "st 2"), M::Get,
         Url("/game/v2/ancestral/hall/init?groupId=g-1&stId=st%202"), std::nullopt},
        {"GroupTabletGetById", api::GroupTabletGetById("gt9", "s1"), M::Get,
         Url("/game/group/tablet/getById?groupTabletId=gt9&stId=s1"), std::nullopt},
        {"ActivityTypeList", api::ActivityTypeList(), M::Get, Url("/game/activity/type/list"), std::nullopt},
        {"Wallet", api::Wallet(), M::Get, Url("/game/wallet"), std::nullopt},
        {"WalletExchangeList", api::WalletExchangeList(), M::Get, Url("/game/wallet/exchange/list"),
         std::nullopt},
        {"WorthList", api::WorthList(), M::Get, Url("/game/worth/list"), std::nullopt},
        {"WorthReceive", api::WorthReceive("w7"), M::Get, Url("/game/worth/receive?id=w7"), std::nullopt},
        {"GroupTabletTreeInfo", api::GroupTabletTreeInfo("u1"), M::Get,
         Url("/game/group/tablet/tree/info?userId=u1"), std::nullopt},
    });
    EXPECT_EQ(api::ChargeAgreementUrl(), Url("/api/common/agreement?agreementEnum=CHARGE_PROTOCOL"));
}

TEST_F(HallApiTest, AnIdFromOutsideCannotAddQueryKeys) {
    // Inside the id, & becomes %26 and = becomes %3D, so the query still has one stId, "me".
    EXPECT_EQ(api::HallInit("g1&stId=other", "me").url,
              Url("/game/v2/ancestral/hall/init?groupId=g1%26stId%3Dother&stId=me"));
}

TEST(ResizedPictureUrl, JoinsOrStartsTheQuery) {
    // This URL already has a ?, so the parameter joins with &. The first number is the height:
    // 200, 150 gives h_200,w_150.
    EXPECT_EQ(api::ResizedPictureUrl("http://img/a.jpg?v=1", 200, 150),
              "http://img/a.jpg?v=1&x-oss-process=image/resize,m_lfit,h_200,w_150");
    EXPECT_EQ(api::ResizedPictureUrl("http://img/a.jpg", 64, 32),
              "http://img/a.jpg?x-oss-process=image/resize,m_lfit,h_64,w_32");
}

}  // namespace
}  // namespace hall

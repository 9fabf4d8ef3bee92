// The account screens of a fresh start of the demo family against hall-server: the first-recharge
// advertisement, the bag paid through the backend's development payment as a host would, the
// cumulative-recharge levels and their claim, the gifts in the shop, the shop's short-balance panel.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "DemoBackend.h"
#include "VisitFixture.h"
#include "support/HallFlows.h"
#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::DemoBackend;
using hall::testing::HallProcess;
using hall::testing::HasForm;
using hall::testing::Poll;
using hall::testing::Tap;
using hall::testing::Text;
using hall::testing::WaitShown;
using Json = nlohmann::json;

struct AccountFlow : hall::testing::VisitFixture {
    AccountFlow() : VisitFixture("account-flow") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        ASSERT_NO_FATAL_FAILURE(SignIn());
    }
    bool FormsAre(bool activity, bool bag) {
        return Poll(*hall, "forms",
                    [&](const Json& f) {
                        return HasForm(f, "UIMain") && HasForm(f, "UIActivity") == activity &&
                               HasForm(f, "UIBag") == bag;
                    })
            .has_value();
    }
    // The shown level rows of the cumulative recharge, top to bottom.
    std::vector<std::string> Levels(size_t count) {
        auto rows = Poll(*hall, "find", [count](const Json& f) { return f["paths"].size() == count; },
                         {{"name", "UIRechargeGrid"}});
        std::vector<std::string> paths;
        for (const auto& p : rows ? (*rows)["paths"] : Json::array()) {
            paths.push_back(p.get<std::string>());
        }
        return paths;
    }
};

TEST_F(AccountFlow, FirstRechargeAdvertToBagPaymentLevelClaimAndTheGiftsInTheShop) {
    // A fresh start shows the first-recharge advertisement over the main screen.
    ASSERT_TRUE(WaitShown(*hall, "UIActivity/homePop")) << hall->Process().Errors();
    ASSERT_TRUE(FormsAre(true, false));
    EXPECT_FALSE(WaitShown(*hall, "UIActivity/mainBg", true, 0.5));
    // Its charge button (a finger lands on the label) opens the bag in place of the activities.
    ASSERT_TRUE(Tap(*hall, "UIActivity/homePop/btnHomeCharge/label"));
    ASSERT_TRUE(FormsAre(false, true));

    DemoBackend server(backend->Url());
    const Json offers = server.Get("/game/wallet/exchange/list")["result"];
    ASSERT_GE(offers.size(), 2u);
    const Json& offer = offers[1];
    ASSERT_EQ(offer["price"], 30);
    const int before = server.Get("/game/wallet")["result"]["balance"].get<int>();
    const std::string accountLine = "用户账号：138****2046\n钱包余额：" + std::to_string(before) + " 思念币";
    ASSERT_TRUE(Poll(*hall, "node", [&](const Json& n) { return n.value("text", "") == accountLine; },
                     {{"path", "UIBag/txtuserInfo"}}));
    ASSERT_TRUE(WaitShown(*hall, "UIBag/GridPar/#1/coins"));
    EXPECT_EQ(Text(*hall, "UIBag/GridPar/#1/txtPrice"), "30元");
    EXPECT_EQ(Text(*hall, "UIBag/GridPar/#1/txtExchange"),
              std::to_string(offer["exchange"].get<int>()) + "思念币");

    // Buying: the host is asked to pay that offer; it pays through the backend and says so.
    ASSERT_TRUE(Tap(*hall, "UIBag/GridPar/#1/coins"));
    auto pay = hall->WaitForHostCall("RequestPayListFromUlvar");
    ASSERT_TRUE(pay);
    ASSERT_EQ((*pay)["args"], Json::array({offer["exchangeId"]}));
    const Json paid = server.Post("/dev/pay?exchangeId=" + std::to_string(offer["exchangeId"].get<int>()));
    ASSERT_TRUE(paid.value("success", false)) << paid.dump();
    hall->Send({{"msg", "UCallPaySuccess"}, {"arg", ""}});
    EXPECT_TRUE(WaitShown(*hall, "UIBag/MaskWarn/warnSuccess"));
    const int after = before + offer["exchange"].get<int>();
    EXPECT_EQ(server.Get("/game/wallet")["result"]["balance"].get<int>(), after);
    EXPECT_TRUE(Poll(*hall, "state", [after](const Json& s) { return s["wallet"].get<int>() == after; }))
        << "the balance rises by the offer's coins";
    EXPECT_TRUE(Poll(*hall, "node",
                     [&](const Json& n) {
                         return n.value("text", "") ==
                                "用户账号：138****2046\n钱包余额：" + std::to_string(after) + " 思念币";
                     },
                     {{"path", "UIBag/txtuserInfo"}}));
    ASSERT_TRUE(Tap(*hall, "UIBag/MaskWarn/warnSuccess/txtHeadline"));
    hall->Send({{"cmd", "wait"}, {"frames", 3}});
    ASSERT_TRUE(Tap(*hall, "UIBag/btnClose"));
    ASSERT_TRUE(FormsAre(false, false));

    // The cumulative-recharge tab shows the level reached: the 30-yuan one offers its claim.
    ASSERT_TRUE(Tap(*hall, "UIMain/btn_activity/label"));
    ASSERT_TRUE(WaitShown(*hall, "UIActivity/typePar/#1"));
    EXPECT_FALSE(WaitShown(*hall, "UIActivity/homePop", true, 0.5))
        << "no advertisement from the main screen";
    ASSERT_TRUE(Tap(*hall, "UIActivity/typePar/#1/txtShow"));
    const Json levels = server.Get("/game/worth/list")["result"];
    ASSERT_EQ(levels.size(), 3u);
    auto rows = Levels(levels.size());
    ASSERT_EQ(rows.size(), levels.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int status = levels[i]["status"].get<int>();
        EXPECT_EQ(status, i == 0 ? 1 : 0) << i;
        EXPECT_EQ(WaitShown(*hall, rows[i] + "/btn0", true, status == 1 ? 20 : 0.2), status == 1) << i;
        EXPECT_EQ(Text(*hall, rows[i] + "/txtSchedule"),
                  "进度:\t<color=red>30/" + std::to_string(levels[i]["money"].get<int>()) + "</color>");
    }

    // Claiming grants the level's gifts once.
    const auto giftsBefore = server.Gifts();
    ASSERT_TRUE(Tap(*hall, rows[0] + "/btn0/label"));
    ASSERT_TRUE(WaitShown(*hall, rows[0] + "/over"));
    EXPECT_FALSE(WaitShown(*hall, rows[0] + "/btn0", true, 0.3));
    EXPECT_EQ(server.Get("/game/worth/list")["result"][0]["status"], 2);
    auto giftsAfter = server.Gifts();
    std::map<std::string, int> granted;
    for (const auto& gift : levels[0]["list"]) {
        granted[gift["name"].get<std::string>()] = gift["itemNum"].get<int>();
    }
    ASSERT_FALSE(granted.empty());
    int units = 0;
    for (const auto& [item, count] : giftsAfter) {
        units += count - (giftsBefore.count(item) ? giftsBefore.at(item) : 0);
    }
    int expected = 0;
    for (const auto& [name, count] : granted) {
        expected += count;
    }
    EXPECT_EQ(units, expected);
    EXPECT_FALSE(
        server.Get("/game/worth/receive?id=" + levels[0]["id"].get<std::string>()).value("success", true))
        << "the backend refuses a second claim";
    EXPECT_EQ(server.Gifts(), giftsAfter);
    ASSERT_TRUE(Tap(*hall, "UIActivity/btnClose"));
    ASSERT_TRUE(FormsAre(false, false));

    // The shop's gift cabinet shows the granted gifts with the units now held.
    ASSERT_TRUE(hall::testing::EnterTheShop(*hall));
    auto shown = Poll(*hall, "find", [&](const Json& f) { return f["paths"].size() >= granted.size(); },
                      {{"name", "GoodsGridZp"}});
    ASSERT_TRUE(shown);
    std::map<std::string, std::string> cabinet;
    for (const auto& p : (*shown)["paths"]) {
        cabinet[Text(*hall, p.get<std::string>() + "/txtName")] =
            Text(*hall, p.get<std::string>() + "/txtCount");
    }
    for (const auto& [name, count] : granted) {
        bool found = false;
        for (const auto& [label, held] : cabinet) {
            found = found || (!label.empty() && name.rfind(label, 0) == 0 && held.rfind("x", 0) == 0);
        }
        EXPECT_TRUE(found) << name << " in the gift cabinet";
    }

    // Too few coins in the shop: its panel leads to the bag.
    std::string goods = hall::testing::GoodsGrid(*hall);
    ASSERT_FALSE(goods.empty());
    ASSERT_TRUE(Tap(*hall, goods));
    ASSERT_TRUE(WaitShown(*hall, "UIBuy/UIBuyInfo/btnBuy"));
    ASSERT_TRUE(Tap(*hall, "UIBuy/UIBuyInfo/tgDay365"));
    for (int i = 0; i < 6; ++i) {
        hall->Send({{"cmd", "wait"}, {"frames", 3}});
        ASSERT_TRUE(Tap(*hall, "UIBuy/UIBuyInfo/btnAdd"));
    }
    hall->Send({{"cmd", "wait"}, {"frames", 3}});
    ASSERT_TRUE(Tap(*hall, "UIBuy/UIBuyInfo/btnBuy"));
    ASSERT_TRUE(WaitShown(*hall, "UIBuy/WarnNomoney"));
    ASSERT_TRUE(Tap(*hall, "UIBuy/WarnNomoney/btnOK/label"));
    EXPECT_TRUE(
        Poll(*hall, "forms", [](const Json& f) { return HasForm(f, "UIBag") && HasForm(f, "UIBuy"); }));
    EXPECT_FALSE(WaitShown(*hall, "UIBuy/WarnNomoney", true, 0.3));
}

TEST_F(AccountFlow, ARefusedPaymentShowsTheHostsTextAndASecondStartAdvertisesAgain) {
    ASSERT_TRUE(WaitShown(*hall, "UIActivity/homePop"));
    ASSERT_TRUE(Tap(*hall, "UIActivity/homePop/btnHomeCharge"));
    ASSERT_TRUE(WaitShown(*hall, "UIBag/GridPar/#0/coins"));
    DemoBackend server(backend->Url());
    const int before = server.Get("/game/wallet")["result"]["balance"].get<int>();
    ASSERT_TRUE(Tap(*hall, "UIBag/GridPar/#0/txtExchange"));
    ASSERT_TRUE(hall->WaitForHostCall("RequestPayListFromUlvar"));
    // The user cancels the host's payment sheet.
    hall->Send({{"msg", "UCallPayFail"}, {"arg", "用户取消支付"}});
    ASSERT_TRUE(WaitShown(*hall, "UIBag/MaskWarn/warnFail"));
    EXPECT_EQ(Text(*hall, "UIBag/MaskWarn/warnFail/txtFailWarn"), "用户取消支付");
    EXPECT_FALSE(WaitShown(*hall, "UIBag/MaskWarn/warnSuccess", true, 0.2));
    EXPECT_EQ(server.Get("/game/wallet")["result"]["balance"].get<int>(), before);
    // A tap anywhere on the notice dismisses it.
    ASSERT_TRUE(Tap(*hall, "UIBag/MaskWarn"));
    EXPECT_TRUE(Poll(*hall, "node", [](const Json& n) { return !n.value("activeInHierarchy", true); },
                     {{"path", "UIBag/MaskWarn"}}));

    // The recharge agreement opens in the host's web view at the page the backend serves.
    ASSERT_TRUE(Tap(*hall, "UIBag/rechargeAgreement/label"));
    auto page = hall->WaitForHostCall("OpenWebViewWithContent");
    ASSERT_TRUE(page);
    const std::string agreement = "/api/common/agreement?agreementEnum=CHARGE_PROTOCOL";
    EXPECT_EQ((*page)["args"], Json::array({backend->Url() + agreement}));
    EXPECT_TRUE(server.Reachable(agreement));

    // The same data folder once more: the advertisement pops up again at start.
    hall->Send({{"cmd", "quit"}});
    hall.reset();
    ASSERT_NO_FATAL_FAILURE(SignIn());
    EXPECT_TRUE(WaitShown(*hall, "UIActivity/homePop"));
}

}  // namespace

/*
 * Drives the running app from its main screen through worship, shopping, the fire screen, the quit
 * popup and the debug window, and checks what the app reports about itself. The tests share a
 * fixture that signs in and reaches the main screen before the body runs. Taps, keys and messages
 * go to the app, and their effects show up some frames later, so the tests poll for a wanted state
 * or wait a few frames before they look. Purchases are checked against the price on the panel, the
 * app's wallet and, for the lamp, the balance the server holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "DemoBackend.h"
#include "VisitFixture.h"
#include "support/Deadline.h"
#include "support/HallFlows.h"
#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::Digits;
using hall::testing::EnterTheShop;
using hall::testing::GoodsGrid;
using hall::testing::HasForm;
using hall::testing::InGroup;
using hall::testing::Poll;
using hall::testing::Tap;
using hall::testing::WaitShown;
using Json = nlohmann::json;

// The number in a shown text such as "剩余思念币:4711".
struct MainScreen : hall::testing::VisitFixture {
    MainScreen() : VisitFixture("main-screen") {}

    // The three steps build on each other, so a fatal failure in one returns at once. GoogleTest
    // then skips the test body, which is why the tests use hall without checking it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        ASSERT_NO_FATAL_FAILURE(SignIn());
        ASSERT_NO_FATAL_FAILURE(ToTheMainScreen());
    }
};

// Follows two tablets from the altar row, group PWBase, into the selection row, group PW, and on
// to the shop. The entities on show and the selection in the app's state must both come to two.
TEST_F(MainScreen, PickTwoTabletsAndGoToWorship) {
    auto altar = Poll(*hall, "entities", [](const Json& e) { return InGroup(e, "PWBase").size() >= 2; });
    ASSERT_TRUE(altar) << "the altar row stands after the main screen opened";
    auto tablets = InGroup(*altar, "PWBase");
    // Both ids come from the one snapshot taken above. The three frames after each tap let the app
    // handle it before the next arrives.
    for (int i = 0; i < 2; ++i) {
        hall->Send({{"cmd", "tap_entity"}, {"id", tablets[static_cast<size_t>(i)]["id"]}});
        hall->Send({{"cmd", "wait"}, {"frames", 3}});
    }
    auto picked = Poll(*hall, "entities", [](const Json& e) { return InGroup(e, "PW").size() == 2; });
    ASSERT_TRUE(picked) << "two tapped tablets stand in the selection row";
    auto state = hall->Query("state");
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["selection"].size(), 2u);

    ASSERT_TRUE(Tap(*hall, "UIMain/btn_toWorship"));
    // The id is empty until the group tablet exists, so the first text in it ends the wait.
    auto worship =
        Poll(*hall, "state", [](const Json& s) { return !s["groupTabletId"].get<std::string>().empty(); });
    ASSERT_TRUE(worship) << "the group tablet is made";
    // Both conditions are tested on the same answer, so a moment with both forms open, or with
    // neither, does not count as the change of screen.
    EXPECT_TRUE(Poll(*hall, "forms", [](const Json& f) {
        return HasForm(f, "UIBuy") && !HasForm(f, "UIMain");
    })) << "the main screen closes and the shop opens";
}

// Follows one purchase from the panel to the wallet, the feed and a second visit. The title and
// the price are read before buying, because the later checks compare against them.
TEST_F(MainScreen, BuyingGoodsChargesTheShownPriceTheCameraFollowsAndTheFeedTellsIt) {
    ASSERT_TRUE(EnterTheShop(*hall));
    auto before = hall->Query("state");
    ASSERT_TRUE(before);
    // This is the balance before the purchase; both the wait for a charge and the price comparison
    // start from it.
    int wallet = (*before)["wallet"].get<int>();
    ASSERT_GT(wallet, 0);
    std::string goods = GoodsGrid(*hall);
    ASSERT_FALSE(goods.empty()) << "the shop lists goods to buy";
    ASSERT_TRUE(Tap(*hall, goods));
    auto panel = Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                      {{"path", "UIBuy/UIBuyInfo/btnBuy"}});
    ASSERT_TRUE(panel) << "choosing goods opens the purchase panel";
    auto title = hall->Query("node", {{"path", "UIBuy/UIBuyInfo/txtTitle"}});
    auto amount = hall->Query("node", {{"path", "UIBuy/UIBuyInfo/txt_amount"}});
    ASSERT_TRUE(title && amount);
    std::string item = title->value("text", "");
    ASSERT_FALSE(item.empty());
    // The price is taken from the text the user sees, so the later comparison ties the charge to
    // the display. With a wallet of 1000 and a shown price of 30, the state must come to 970.
    int price = Digits(amount->value("text", ""));
    ASSERT_GE(price, 0);
    ASSERT_TRUE(Tap(*hall, "UIBuy/UIBuyInfo/btnBuy"));
    EXPECT_TRUE(Poll(*hall, "camera", [](const Json& c) { return c["following"].get<bool>(); }))
        << "the camera follows the purchase flying in";
    // The wait accepts any drop, and the exact amount is checked afterwards. A wrong charge is
    // then reported as a mismatch with both numbers instead of as a timeout.
    auto after = Poll(*hall, "state", [wallet](const Json& s) { return s["wallet"].get<int>() < wallet; });
    ASSERT_TRUE(after) << "the wallet is charged";
    EXPECT_EQ(wallet - (*after)["wallet"].get<int>(), price)
        << "the wallet drops by the price the panel showed";

    // Leaving publishes the worship message; the main screen's feed tells of the offering.
    ASSERT_TRUE(Tap(*hall, "UIBuy/btn_back"));
    // The shop has to be gone before the feed is searched, since its purchase panel carried the
    // same title and could match in the feed's place.
    ASSERT_TRUE(
        Poll(*hall, "forms", [](const Json& f) { return HasForm(f, "UIMain") && !HasForm(f, "UIBuy"); }));
    EXPECT_TRUE(Poll(*hall, "find", [](const Json& f) { return !f["paths"].empty(); }, {{"text", item}}))
        << "the feed shows the message of " << item;

    // Worshipping the same tablet again: the group tablet owns the offering, which stands at once.
    ASSERT_TRUE(EnterTheShop(*hall));
    // Waiting for a Prop entity first gives the camera check its meaning: it is read once the
    // offering stands, not before it was placed.
    auto standing = Poll(*hall, "entities", [](const Json& e) { return !InGroup(e, "Prop").empty(); });
    EXPECT_TRUE(standing) << "the owned offering stands in the hall again";
    auto camera = hall->Query("camera");
    ASSERT_TRUE(camera);
    EXPECT_FALSE((*camera)["following"].get<bool>()) << "owned offerings are placed without a show-off";
}

// Raises the cost with the longest term tapped here and a larger amount until the wallet cannot
// cover it, then expects the warning in place of a charge.
TEST_F(MainScreen, APurchaseBeyondTheBalanceShowsTheWarningAndChargesNothing) {
    ASSERT_TRUE(EnterTheShop(*hall));
    int wallet = (*hall->Query("state"))["wallet"].get<int>();
    std::string goods = GoodsGrid(*hall);
    ASSERT_FALSE(goods.empty());
    ASSERT_TRUE(Tap(*hall, goods));
    ASSERT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                     {{"path", "UIBuy/UIBuyInfo/btnBuy"}}));
    // Four of them for a year cost more than the demo wallet holds.
    ASSERT_TRUE(Tap(*hall, "UIBuy/UIBuyInfo/tgDay365"));
    // The amount starts at one, so three taps make four. The frames before each tap let the
    // previous one take effect; a lost tap would lower the total and might make it affordable.
    for (int i = 0; i < 3; ++i) {
        hall->Send({{"cmd", "wait"}, {"frames", 3}});
        ASSERT_TRUE(Tap(*hall, "UIBuy/UIBuyInfo/btnAdd"));
    }
    hall->Send({{"cmd", "wait"}, {"frames", 3}});
    ASSERT_TRUE(Tap(*hall, "UIBuy/UIBuyInfo/btnBuy"));
    EXPECT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                     {{"path", "UIBuy/WarnNomoney"}}))
        << "the short-balance panel shows";
    // A charge could arrive after the warning shows, so a second passes before the wallet is
    // compared.
    hall->Send({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_EQ((*hall->Query("state"))["wallet"].get<int>(), wallet) << "nothing is charged";
}

// Checks the app's money against the server's own figure, read over a separate connection to the
// same backend. The panel is opened twice, because only the second opening can show the balance
// after the charge.
TEST_F(MainScreen, ALitLampShowsItsCountdownAndTheNextPanelTheServersBalance) {
    ASSERT_TRUE(EnterTheShop(*hall));
    hall::testing::DemoBackend server(backend->Url());
    const auto serverBalance = [&server] {
        return server.Get("/game/wallet")["result"]["balance"].get<int>();
    };
    const int before = serverBalance();
    // The tag button changes the page of goods, and the frames give its grids time to fill before
    // one is picked.
    ASSERT_TRUE(Tap(*hall, "UIBuy/btnsTag0"));
    hall->Send({{"cmd", "wait"}, {"frames", 5}});
    std::string lamp = GoodsGrid(*hall);
    ASSERT_FALSE(lamp.empty()) << "the lamp page lists lamps";
    ASSERT_TRUE(Tap(*hall, lamp));
    ASSERT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                     {{"path", "UIBuy/UIBuyInfo/btnBuy"}}));
    ASSERT_TRUE(Tap(*hall, "UIBuy/UIBuyInfo/btnBuy"));
    // The countdown belongs to the very grid that was tapped, hence the path built from lamp. The
    // label must be active and also hold text, as an active but empty one shows no time.
    auto countdown = Poll(
        *hall, "node",
        [](const Json& n) { return n.value("activeInHierarchy", false) && !n.value("text", "").empty(); },
        {{"path", lamp + "/txtTime"}});
    EXPECT_TRUE(countdown) << "the lamp's grid counts its time down";

    // The server is asked only after the wait for the countdown, so that the purchase has had time
    // to reach it.
    const int after = serverBalance();
    ASSERT_LT(after, before) << "the lamp is charged";
    // The app's wallet may trail the server, so it is polled until it equals the figure just read.
    EXPECT_TRUE(Poll(*hall, "state", [after](const Json& s) { return s["wallet"].get<int>() == after; }))
        << "the wallet follows the server's";
    ASSERT_TRUE(Tap(*hall, lamp));
    ASSERT_TRUE(WaitShown(*hall, "UIBuy/UIBuyInfo/btnBuy"));
    EXPECT_EQ(Digits(hall->Query("node", {{"path", "UIBuy/UIBuyInfo/txt_useramount"}})->value("text", "")),
              after)
        << "the purchase panel shows the balance the server holds";
}

// Reaches the fire screen through the shop, buys an offering there and waits until its fire is
// gone again.
TEST_F(MainScreen, AFireLitFromTheFireScreenBurnsOut) {
    ASSERT_TRUE(EnterTheShop(*hall));
    ASSERT_TRUE(Tap(*hall, "UIBuy/btnsTag3"));
    hall->Send({{"cmd", "wait"}, {"frames", 5}});
    ASSERT_TRUE(Tap(*hall, "UIBuy/btnFire"));
    ASSERT_TRUE(Poll(*hall, "forms", [](const Json& f) { return HasForm(f, "UIFirePuja"); }));
    // The first fire offering that is no gift; the cabinets fill on later frames.
    std::string fire;
    // Choosing an offering takes a further query for each grid, which a predicate over a single
    // answer cannot make, so the loop keeps its own deadline.
    auto deadline = hall::testing::DeadlineIn(std::chrono::seconds(20));
    while (fire.empty() && std::chrono::steady_clock::now() < deadline) {
        auto grids = hall->Query("find", {{"name", "GoodsGrid"}});
        // A find that gives no answer counts as an empty list, and the loop simply tries again
        // until the deadline.
        for (const auto& p : grids ? (*grids)["paths"] : Json::array()) {
            std::string path = p.get<std::string>();
            // rfind with position 0 matches only at the start of the path, so grids of other
            // forms, such as those under UIBuy, are passed over. Once a fire is chosen, the
            // remaining grids are skipped too.
            if (!fire.empty() || path.rfind("UIFirePuja", 0) != 0) {
                continue;
            }
            // The zp node marks a gift when it is active. A grid qualifies only if the node was
            // found and is hidden; found is tested first, so a grid without the node is never
            // taken for one that can be bought.
            auto gift = hall->Query("node", {{"path", path + "/zp"}});
            if (gift && (*gift)["found"].get<bool>() && !(*gift)["activeInHierarchy"].get<bool>()) {
                fire = path;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(fire.empty()) << "the fire screen lists fire offerings";
    ASSERT_TRUE(Tap(*hall, fire));
    ASSERT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                     {{"path", "UIFirePuja/UIBuyInfo/btnBuy"}}));
    ASSERT_TRUE(Tap(*hall, "UIFirePuja/UIBuyInfo/btnBuy"));
    // A fire must be seen burning first; otherwise the wait below for an empty group would pass
    // before anything was lit.
    ASSERT_TRUE(Poll(*hall, "entities", [](const Json& e) { return !InGroup(e, "HuoGong").empty(); }))
        << "a fire burns in the hall";
    // Every fire offering burns at most 120 s of game time.
    EXPECT_TRUE(Poll(
        *hall, "entities", [](const Json& e) { return InGroup(e, "HuoGong").empty(); }, Json::object(), 130))
        << "the fire goes out";
}

// Shows that the quit button only opens a popup, that the popup blocks the screen beneath it, and
// that the host is told to go back after the confirmation alone.
TEST_F(MainScreen, QuitAsksFirstAndTheCoveredScreenIsNotReached) {
    ASSERT_TRUE(Tap(*hall, "UIMain/btn_quit"));
    ASSERT_TRUE(WaitShown(*hall, "Popup/mask"));
    // The popup's mask lies over the main screen: a tap on the share button reaches nothing.
    ASSERT_TRUE(Tap(*hall, "UIMain/btn_share"));
    hall->Send({{"cmd", "wait"}, {"frames", 5}});
    // The answer is not used. Waiting for it gives the app's earlier output time to arrive before
    // the two checks that certain host calls are absent.
    hall->Query("procedure");
    EXPECT_TRUE(hall->HostCalls("RequestShareFromUlvar").empty());
    EXPECT_TRUE(hall->HostCalls("Back").empty()) << "nothing leaves before the user confirms";
    ASSERT_TRUE(Tap(*hall, "Popup/btnOK"));
    EXPECT_TRUE(hall->WaitForHostCall("Back"));
}

// Unlike the quit button, the escape key needs no confirmation here: the Back call is expected
// with no tap on a popup. Down and up are sent two frames apart, like a real key press.
TEST_F(MainScreen, TheBackKeyLeavesTheView) {
    hall->Send({{"cmd", "key"}, {"key", "escape"}, {"phase", "down"}});
    hall->Send({{"cmd", "wait"}, {"frames", 2}});
    hall->Send({{"cmd", "key"}, {"key", "escape"}, {"phase", "up"}});
    EXPECT_TRUE(hall->WaitForHostCall("Back"));
}

TEST_F(MainScreen, TheDebugWindowIsSwitchedByTheHostAndByF12) {
    // Gives true as soon as the window is in the wanted state, at once if it already is. A check
    // that nothing changed therefore needs a wait before it.
    auto visible = [&](bool v) {
        return Poll(*hall, "debugger", [v](const Json& d) { return d["visible"].get<bool>() == v; })
            .has_value();
    };
    EXPECT_TRUE(visible(false)) << "off by default";
    for (const char* junk : {"yes", ""}) {
        hall->Send({{"msg", "USetDebugger"}, {"arg", junk}});
    }
    // The window is already off, so without these frames the next check could pass before the junk
    // messages were handled.
    hall->Send({{"cmd", "wait"}, {"frames", 3}});
    EXPECT_TRUE(visible(false)) << "only true or false switches it";
    // Capitals and surrounding spaces are accepted, so this still counts as true.
    hall->Send({{"msg", "USetDebugger"}, {"arg", " TRUE "}});
    ASSERT_TRUE(visible(true));
    auto shown = hall->Query("debugger");
    ASSERT_TRUE(shown);
    EXPECT_NE((*shown)["text"].get<std::string>().find("ProcedureMain"), std::string::npos);
    EXPECT_NE((*shown)["text"].get<std::string>().find("UIMain"), std::string::npos);
    // No tablet was picked in this test, so the worship button brings up a warning instead of the
    // shop. The warning proves that the tap got through.
    ASSERT_TRUE(Tap(*hall, "UIMain/btn_toWorship"));
    EXPECT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                     {{"path", "UIMain/guidePWWarn"}}))
        << "taps still reach the screen below the window";
    // The window is on at this point. One press, down and up together, must switch it once; if
    // both phases switched it, it would end up visible again.
    for (const char* phase : {"down", "up"}) {
        hall->Send({{"cmd", "key"}, {"key", "f12"}, {"phase", phase}});
        hall->Send({{"cmd", "wait"}, {"frames", 2}});
    }
    EXPECT_TRUE(visible(false)) << "F12 switches it off";
}

TEST_F(MainScreen, TheFeedShowsTheFamilysMessages) {
    // This test neither buys nor worships, so a match comes from a message the family already had.
    auto found = Poll(*hall, "find", [](const Json& f) { return !f["paths"].empty(); }, {{"text", "祭拜了"}});
    EXPECT_TRUE(found) << "a worship message of the demo family is on screen";
}

}  // namespace

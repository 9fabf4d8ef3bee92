/*
 * Drives purchases from the button to the hall without a network. The fixture records each request
 * and keeps its callback, and Answer later completes the oldest one, which leads to a placement
 * and a wallet refresh or to a failure report. A test therefore has to buy before it answers, and
 * answers meet the requests in the order they were sent. The last test leaves purchases aside and
 * steps the LoadGoods routine frame by frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "OfferingFixtures.h"
#include "engine/base/Routine.h"
#include "screens/worship/LampCountdown.h"
#include "screens/worship/OfferingHall.h"
#include "screens/worship/OfferingPurchase.h"
#include "screens/worship/OwnedOfferings.h"
#include "state/UserInfoCompoent.h"

namespace hall {
namespace {

// A hall with a given number of free places per item, recording what it was asked to place.
class RecordingHall : public OfferingHall {
public:
    struct Placed {
        PlacementKind kind;
        int32_t id;
        glm::vec3 pos;
        int32_t time;
        bool needAnim;
    };
    std::optional<glm::vec3> FreePlace(const DRItem& item) override {
        // Counted before the check for a full hall, so refused requests count too.
        ++asked;
        // Having the id in the map is what makes an item full; the bool stored with it is not
        // looked at.
        if (full.count(item.Id)) {
            return std::nullopt;
        }
        // Each request gets a place one further along z: 42.25 for the first, 43.25 for the
        // second. A test can thus tell from z which request a placement came from. These values
        // are exact in a float, so they can be compared for equality.
        return glm::vec3(1.5f, 2, 42.25f + static_cast<float>(asked - 1));
    }
    void Place(PlacementKind kind, int32_t id, const glm::vec3& pos, int32_t time, bool needAnim) override {
        placed.push_back({kind, id, pos, time, needAnim});
    }
    void LeaveWorship() override {}
    std::map<int, bool> full;
    int asked = 0;
    std::vector<Placed> placed;
};

struct Fixture : ::testing::Test {
    Fixture() {
        user.groupResult.groupTabletId = "77";
        user.cTarget = 2;
    }
    // The lambdas capture the fixture, which outlives a service held as a local variable in a test
    // body.
    OfferingPurchase Purchase() {
        OfferingPurchase::Env env;
        env.send = [this](const ApiRequest& r, CallBack<bool, std::string> done) {
            // Nothing is answered here. The callback waits in pending, so a test can look at the
            // state between sending and answering.
            sent.push_back(r);
            pending.push_back(std::move(done));
        };
        env.hall = [this] { return &hall; };
        env.toast = [this](std::string text) { toasts.push_back(std::move(text)); };
        env.refreshWallet = [this] { ++walletRefreshes; };
        env.lampCountdown = [this](int32_t id) -> LampCountdown* {
            // Looked up with find because operator[] would create the very grid it is asked about.
            // Null stands for a lamp without a grid.
            auto it = lamps.find(id);
            return it == lamps.end() ? nullptr : &it->second;
        };
        return OfferingPurchase(user, std::move(env));
    }
    void Answer(bool ok, const std::string& text) {
        ASSERT_FALSE(pending.empty());
        // Taken out of the list before it is called, so a callback that sends another request can
        // add to pending without disturbing this one.
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(ok, text);
    }

    std::unique_ptr<engine::DataTable<DRItem>> table = test::ShopTable();
    UserInfoCompoent user;
    RecordingHall hall;
    std::vector<ApiRequest> sent;
    std::vector<CallBack<bool, std::string>> pending;
    std::vector<std::string> toasts;
    int walletRefreshes = 0;
    std::map<int32_t, LampCountdown> lamps;
    int noMoney = 0;
    int panelResets = 0;
    CallBack<> reset = [this] { ++panelResets; };
    CallBack<> short_ = [this] { ++noMoney; };
};

using OfferingPurchaseTest = Fixture;

TEST_F(OfferingPurchaseTest, ShopBuysGoodsWithDaysAtTheFreePlace) {
    auto purchase = Purchase();
    purchase.OnBtnBuy(*table->GetDataRow(2003), 3, api::BuyType::Buy, 7, reset, short_);
    // Goods reset the panel at once, before the answer; a lamp waits for success.
    EXPECT_EQ(panelResets, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, HttpMethod::Post);
    // Only the end of the address is compared, which leaves the host open. The coordinates are the
    // first place the hall hands out.
    EXPECT_TRUE(
        sent[0].url.ends_with("/game/group/tablet/buy?byCount=3&type=BUY&days=7&itemId=2003"
                              "&groupTabletId=77&target=2&x=1.5&y=2&z=42.25"))
        << sent[0].url;
    Answer(true, R"({"success":true,"message":"购买成功","code":200,"result":""})");
    ASSERT_EQ(hall.placed.size(), 1u);
    EXPECT_EQ(hall.placed[0].kind, PlacementKind::Goods);
    // Goods go where the request said. Had the hall been asked again, z would be 43.25.
    EXPECT_EQ(hall.placed[0].pos, glm::vec3(1.5f, 2, 42.25f));
    EXPECT_TRUE(hall.placed[0].needAnim);
    EXPECT_EQ(walletRefreshes, 1);
    // The message of a successful answer is not shown.
    EXPECT_TRUE(toasts.empty());
}

// A paid purchase is charged for the days the panel shows, from the shop and from the fire offering
// alike; only a gift used on the fire offering sends a fire without days.
TEST_F(OfferingPurchaseTest, TargetAndDaysFollowTheScreenThatBuys) {
    struct Case {
        const char* name;
        int cTarget;
        int id;
        api::BuyType type;
        int days;
        const char* query;
    };
    // The three fires all expect target=1, even the one bought while cTarget is kTargetShop, and
    // the dish expects target=2.
    const Case cases[] = {
        {"a fire bought in the shop", UserInfoCompoent::kTargetShop, 3001, api::BuyType::Buy, 1,
         "byCount=2&type=BUY&days=1&itemId=3001&groupTabletId=77&target=1&"},
        {"a fire bought for 7 days on the fire offering", UserInfoCompoent::kTargetFire, 3001,
         api::BuyType::Buy, 7, "byCount=2&type=BUY&days=7&itemId=3001&groupTabletId=77&target=1&"},
        {"a dish bought in the shop", UserInfoCompoent::kTargetShop, 2003, api::BuyType::Buy, 3,
         "byCount=2&type=BUY&days=3&itemId=2003&groupTabletId=77&target=2&"},
        {"a fire gift used on the fire offering", UserInfoCompoent::kTargetFire, 3001, api::BuyType::Gift, 1,
         "byCount=2&type=GIFT&itemId=3001&groupTabletId=77&target=1&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        auto purchase = Purchase();
        user.cTarget = c.cTarget;
        purchase.OnBtnBuy(*table->GetDataRow(c.id), 2, c.type, c.days, {}, {});
        ASSERT_EQ(sent.size(), 1u);
        // The query is searched for as one unbroken piece, so a days parameter between type=GIFT
        // and itemId would fail the last case.
        EXPECT_NE(sent[0].url.find(c.query), std::string::npos) << sent[0].url;
    }
}

TEST_F(OfferingPurchaseTest, NoFreePlaceSendsNothingAfterResettingThePanel) {
    hall.full[3001] = true;
    auto purchase = Purchase();
    purchase.OnBtnBuy(*table->GetDataRow(3001), 1, api::BuyType::Gift, 1, reset, short_);
    EXPECT_EQ(panelResets, 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(OfferingPurchaseTest, FailuresShowTheShortBalancePanelOrAToast) {
    auto purchase = Purchase();
    // Three purchases wait at the same time, and the three answers below reach them in order.
    for (int i = 0; i < 3; ++i) {
        purchase.OnBtnBuy(*table->GetDataRow(2003), 1, api::BuyType::Buy, 1, {}, short_);
    }
    // Code 111 calls the short-balance callback and raises no toast, although the answer has a
    // message. Code 500 shows its message, and a failed transfer shows the error text as it came.
    Answer(true, R"({"success":false,"message":"思念币余额不足","code":111,"result":null})");
    Answer(true, R"({"success":false,"message":"物品不存在","code":500,"result":null})");
    Answer(false, "Couldn't connect to server");
    EXPECT_EQ(noMoney, 1);
    EXPECT_EQ(toasts, (std::vector<std::string>{"物品不存在", "Couldn't connect to server"}));
    EXPECT_TRUE(hall.placed.empty());
    EXPECT_EQ(walletRefreshes, 0);
}

TEST_F(OfferingPurchaseTest, EachKindIsPlacedItsWay) {
    auto purchase = Purchase();
    for (int id : {3001, 4004, 4001, 4013}) {
        purchase.OnBtnBuy(*table->GetDataRow(id), 1, api::BuyType::Buy, 1, {}, {});
        Answer(true, R"({"success":true,"code":200})");
    }
    ASSERT_EQ(hall.placed.size(), 4u);
    EXPECT_EQ(hall.placed[0].kind, PlacementKind::Fire);
    EXPECT_EQ(hall.placed[1].kind, PlacementKind::Candles);
    EXPECT_EQ(hall.placed[2].kind, PlacementKind::Thurification);
    EXPECT_EQ(hall.placed[3].kind, PlacementKind::Wreath);
    // The wreath asks again for its place when the answer comes.
    EXPECT_EQ(hall.asked, 5);
    EXPECT_EQ(hall.placed[3].pos.z, 42.25f + 4);
}

TEST_F(OfferingPurchaseTest, AnswerAfterTheServiceIsGoneDoesNothing) {
    {
        // Leaving this scope destroys the service while its request is still open. The callback
        // lives on in pending and has to notice that its service is gone.
        auto purchase = Purchase();
        purchase.OnBtnBuy(*table->GetDataRow(2003), 1, api::BuyType::Buy, 1, {}, {});
    }
    Answer(true, R"({"success":true,"code":200})");
    EXPECT_TRUE(hall.placed.empty());
}

TEST_F(OfferingPurchaseTest, LampAddsItsDaysToItsGridAndBurnsForTheNewTotal) {
    // Creates the grid that lampCountdown will find, with 1000 seconds left on it.
    lamps[1002].ShowETime(1000);
    auto purchase = Purchase();
    // The lamp is not passed to OnBtnLightupDown but taken from here, so this has to be set first.
    purchase.cLampID = 1002;
    // The days come before the count, the other way round than in OnBtnBuy: 1 and 2 become days=1
    // and byCount=2. The request has no type, and its position is zero.
    purchase.OnBtnLightupDown(1, 2, reset, short_);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].url.ends_with(
        "/game/group/tablet/buy?byCount=2&days=1&itemId=1002&groupTabletId=77&target=2&x=0&y=0&z=0"))
        << sent[0].url;
    EXPECT_EQ(panelResets, 0);  // only after success
    Answer(true, R"({"success":true,"code":200})");
    EXPECT_EQ(panelResets, 1);
    // Two times one day is 2 * 86400 = 172800, added to the 1000 still left. The hall gets the
    // same total as the grid.
    EXPECT_EQ(lamps[1002].Time(), 1000 + 172800);
    ASSERT_EQ(hall.placed.size(), 1u);
    EXPECT_EQ(hall.placed[0].kind, PlacementKind::Lamps);
    EXPECT_EQ(hall.placed[0].id, 1002);
    EXPECT_EQ(hall.placed[0].time, 1000 + 172800);
    EXPECT_EQ(walletRefreshes, 1);

    // Without a grid the lamp burns for what was bought; a short balance shows the panel.
    purchase.cLampID = 1001;
    purchase.OnBtnLightupDown(365, 1, reset, short_);
    Answer(true, R"({"success":true,"code":200})");
    // One lamp for 365 days, with no earlier time to add.
    EXPECT_EQ(hall.placed.back().time, 365 * 86400);
    purchase.OnBtnLightupDown(365, 1, reset, short_);
    Answer(true, R"({"success":false,"code":111,"message":"余额不足"})");
    EXPECT_EQ(noMoney, 1);
    EXPECT_EQ(panelResets, 2);
    EXPECT_EQ(walletRefreshes, 2);  // not after the short balance
}

TEST_F(OfferingPurchaseTest, OwnedOfferingsArePlacedStepByStepUntilCancelled) {
    user.groupResult.items = {
        {2003, "", 10, 1, 2, 3}, {1001, "", 50, 0, 0, 0}, {1002, "", 90, 0, 0, 0}, {4006, "", 10, 3, 1, 40}};
    engine::RoutineRunner runner;
    engine::FrameTime frame;
    auto step = [&] {
        frame.unscaledTime += 0.016;
        frame.time += 0.016;
        runner.Update(frame);
    };

    engine::CancellationTokenSource done;
    // Starting already runs the routine up to its first wait, so one offering is placed before any
    // Update.
    runner.Start(nullptr, LoadGoods(user, hall, *table, done.Token()));
    EXPECT_EQ(hall.placed.size(), 1u);  // the first at once, then one a step
    // Only two placements remain, so the spare steps let the routine finish and would reveal one
    // too many.
    for (int i = 0; i < 5; ++i) {
        step();
    }
    ASSERT_EQ(hall.placed.size(), 3u);
    EXPECT_EQ(hall.placed[1].kind, PlacementKind::Lamps);
    EXPECT_EQ(hall.placed[1].id, 1002);  // only the lamp with the most time
    EXPECT_EQ(hall.placed[1].time, 90);
    EXPECT_EQ(hall.placed[2].id, 4006);  // flowers last
    EXPECT_FALSE(hall.placed[2].needAnim);
    // Set once the whole list has been placed; the cancelled run below leaves it false.
    EXPECT_TRUE(user.IsGetGoods);

    user.IsGetGoods = false;
    hall.placed.clear();
    engine::CancellationTokenSource cancelled;
    runner.Start(nullptr, LoadGoods(user, hall, *table, cancelled.Token()));
    // Comes after the first placement. The routine stops without placing more and leaves the
    // runner, hence the count of 0 at the end.
    cancelled.Cancel();
    for (int i = 0; i < 5; ++i) {
        step();
    }
    EXPECT_EQ(hall.placed.size(), 1u);  // what was placed stays
    EXPECT_FALSE(user.IsGetGoods);
    EXPECT_EQ(runner.Count(), 0u);
}

}  // namespace
}  // namespace hall

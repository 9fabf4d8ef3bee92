/*
 * Runs the main procedure's entry sequence against a scripted local HTTP server and checks which
 * forms open, which endpoints are asked and what the recording host is told. A test scripts the
 * answers first, then enters with a comma-separated token message, then runs frames until a result
 * shows. The procedure leaves its state in the fixture's user object, which the tests read
 * afterwards. Where a test claims that something does not happen, it either runs extra frames or
 * checks once the competing screen has opened.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "LoopbackServer.h"
#include "Pump.h"
#include "backend/XWebRequest.h"
#include "bridge/NativateCall.h"
#include "core/Const.h"
#include "engine/input/Keyboard.h"
#include "engine/net/HttpClient.h"
#include "procedures/ProcedureMain.h"
#include "state/UserInfoCompoent.h"
#include "support/RecordingHost.h"
#include "ui/XUIForm.h"

namespace hall {
namespace {

constexpr const char* kHallWithTablets =
    R"({"success":true,"code":200,"message":"","result":{"ancestralHallId":"9","stId":"3",
        "userInfo":{"userType":1}},"timestamp":0,"total":0})";

// The main procedure against a scripted backend, with forms opening from a small form table.
class MainProcedure : public testing::FormsFixture {
protected:
    // Layouts and table rows must exist before a procedure opens a form, and Refill must have
    // handed over the services and components before Start is called.
    MainProcedure() {
        registry.Register<XUIForm>("XUIForm");
        for (const char* name : {"UIMain", "UIBuy", "UIActivity"}) {
            Layout(std::string("Assets/GameMain/Perfabs/UI/") + name + ".prefab",
                   std::string(R"({"name": ")") + name +
                       R"(", "rect": {}, "components": [{"type": "XUIForm"}]})");
        }
        Layout("Assets/GameMain/DataTables/HouseGridTra.asset", R"({"TPos": [[1, 2, 40]]})");
        ui.AddUIGroup("Main", 0);
        Row(104, "UIMain", "Main");
        Row(105, "UIBuy", "Main");
        Row(109, "UIActivity", "Main", true);
        savedBase = Const::URL_BASE;
        // The base address is shared by the whole process, so the old value is kept and the
        // destructor puts it back; later tests would otherwise call this fixture's port.
        Const::URL_BASE = server.Url("");
        GameEntry::PlatformServices services = FormServices();
        services.Keyboard = &keyboard;
        GameEntry::CustomComponents components;
        components.NativateCall = &bridge;
        components.XWebRequest = &web;
        components.UserInfo = &user;
        Refill(services, components);
        http.Attach(loop);
        loop.Add(
            engine::FramePhase::Input, [this](const engine::FrameTime&) { keyboard.BeginFrame(); }, -10);
        loop.Add(engine::FramePhase::Update, [this](const engine::FrameTime& t) { procedures.Update(t); });
        procedures.Add<ProcedureMain>();
    }
    ~MainProcedure() override {
        // Runs before any member is destroyed, so a procedure that is leaving can still reach the
        // user, the bridge and the client.
        procedures.Shutdown();
        Const::URL_BASE = savedBase;
    }
    // The fourth field is the shared tablet's id: 77 leads to a getById request, while the word
    // null does not. The message is stored before the start, so the procedure finds it on entry.
    void Enter(const std::string& tokenMessage) {
        user.SetToken(tokenMessage);
        procedures.Start<ProcedureMain>();
    }
    // Runs frames until the condition holds (the backend answers from another thread).
    bool Until(const std::function<bool()>& done) {
        return test::PumpUntil(done, [this] { loop.Advance(1, 0.02f); });
    }
    size_t Open(const char* layout) const {
        return ui.GetUIForms(std::string("Assets/GameMain/Perfabs/UI/") + layout + ".prefab").size();
    }
    size_t SeenPath(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : server.Seen()) {
            n += r.Path == path ? 1 : 0;
        }
        return n;
    }

    // Members go in reverse order: web is built on http, and bridge on host, so each must stay
    // declared after what it uses.
    test::LoopbackServer server;
    std::string savedBase;
    engine::HttpClient http;
    XWebRequest web{http};
    hall::testing::RecordingHost host;
    NativateCall bridge{host, bus};
    UserInfoCompoent user;
    engine::Keyboard keyboard;
    engine::ProcedureManager procedures;
};

TEST_F(MainProcedure, AHallWithoutIdOpensNothingAndAsksNothingMore) {
    server.On("/game/v2/ancestral/hall/init",
              test::Reply(200, R"({"success":true,"code":200,"message":"","result":{"stId":"3"}})"));
    Enter("tok,g1,3,,false");
    ASSERT_TRUE(Until([&] { return SeenPath("/game/v2/ancestral/hall/init") == 1; }));
    // Twenty more frames give a wrongly sent follow-up request or a late form time to appear.
    loop.Advance(20, 0.02f);
    EXPECT_EQ(Open("UIMain"), 0u);
    EXPECT_EQ(server.Seen().size(), 1u) << "neither the shared tablet nor the activities are asked";
    ASSERT_GE(host.calls.size(), 1u);
    EXPECT_EQ(host.calls.front().method, "EnterGame");
}

TEST_F(MainProcedure, ANullSharedIdOpensTheMainScreenAndOnlyTheFirstPopoutActivity) {
    server.On("/game/v2/ancestral/hall/init", test::Reply(200, kHallWithTablets));
    server.On("/game/activity/type/list",
              test::Reply(200, R"({"success":true,"result":[{"activityName":"A","isPopout":false},
                  {"activityName":"B","isPopout":true},{"activityName":"C","isPopout":true}]})"));
    Enter("tok,g1,3,null,true");
    ASSERT_TRUE(Until([&] { return Open("UIMain") == 1 && Open("UIActivity") >= 1; }));
    // The wait above is content with one activity form or more; these frames let a second one
    // appear if C were opened after B.
    loop.Advance(10, 0.02f);
    EXPECT_EQ(Open("UIActivity"), 1u);
    EXPECT_EQ(SeenPath("/game/group/tablet/getById"), 0u);
    EXPECT_EQ(user.HallInfo.ancestralHallId, "9");
    EXPECT_NE(user.HouseGridTra, nullptr) << "the placement grid is loaded at hall init";
}

TEST_F(MainProcedure, ASharedTabletOpensTheShopOnceAndClearsTheShareFlag) {
    server.On("/game/v2/ancestral/hall/init", test::Reply(200, kHallWithTablets));
    server.On("/game/activity/type/list", test::Reply(200, R"({"success":true,"result":[]})"));
    server.On("/game/group/tablet/getById",
              test::Reply(200, R"({"success":true,"result":{"groupTabletId":"77","tabletItems":[]}})"));
    Enter("tok,g1,3,77,true");
    ASSERT_TRUE(Until([&] { return Open("UIBuy") == 1; }));
    EXPECT_EQ(Open("UIMain"), 0u);
    EXPECT_EQ(user.groupResult.groupTabletId, "77");
    // ShareFlag is used up by the time the shop is open, while shareEnter is set. Later code must
    // ask shareEnter whether the entry came from a share.
    EXPECT_FALSE(user.ShareFlag);
    EXPECT_FALSE(user.IsShareTable());
    EXPECT_TRUE(user.shareEnter);
}

TEST_F(MainProcedure, AFailedSharedTabletFallsBackToTheMainScreenAndBackKeyLeaves) {
    server.On("/game/v2/ancestral/hall/init", test::Reply(200, kHallWithTablets));
    // The refusal comes with HTTP status 200, so the failure is visible only in the envelope's
    // success field.
    server.On("/game/group/tablet/getById",
              test::Reply(200, R"({"success":false,"code":500,"message":"已删除"})"));
    Enter("tok,g1,3,77,true");
    ASSERT_TRUE(Until([&] { return Open("UIMain") == 1; }));
    bool toasted = false;
    for (const auto& call : host.calls) {
        // The method is compared first, so std::get touches the arguments of matching calls only;
        // other calls may hold other types or none.
        toasted |= call.method == "CallTocast" && std::get<std::string>(call.args[0]) == "已删除";
    }
    EXPECT_TRUE(toasted);
    keyboard.Press(engine::Keyboard::Key::Escape);
    keyboard.Release(engine::Keyboard::Key::Escape);
    // Updated directly, because loop.Advance would run BeginFrame between the key press and the
    // procedure's look at the keyboard.
    procedures.Update(loop.Time());
    EXPECT_EQ(host.calls.back().method, "Back");
}

TEST_F(MainProcedure, ASharedTabletAnswerThatIsNoEnvelopeFallsBackToTheMainScreen) {
    server.On("/game/v2/ancestral/hall/init", test::Reply(200, kHallWithTablets));
    // Status 200 with a body that is not JSON: the decoding fails here, not the transfer, and the
    // outcome must match that of a refusal.
    server.On("/game/group/tablet/getById", test::Reply(200, "<html><body>502 Bad Gateway</body></html>"));
    Enter("tok,g1,3,77,true");
    EXPECT_TRUE(Until([&] { return Open("UIMain") == 1; }));
    EXPECT_EQ(Open("UIBuy"), 0u);
}

}  // namespace
}  // namespace hall

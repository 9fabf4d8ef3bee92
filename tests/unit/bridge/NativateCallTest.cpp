/*
 * Exercises the bridge between the game and its host in both directions. Outgoing calls end up in
 * a RecordingHost, where method names and typed arguments are compared. Incoming messages go
 * through Receive, which queues an event, calls a registered receiver, changes the base URL or
 * does nothing visible, depending on the name. Queued events reach subscribers when the bus is
 * updated, so tests subscribe first, then receive, then update.
 */
#include "bridge/NativateCall.h"

#include <gtest/gtest.h>

#include "bridge/BridgeEvents.h"
#include "core/Const.h"
#include "engine/events/EventBus.h"
#include "support/RecordingHost.h"

namespace {

using engine::HostValue;
using hall::testing::RecordingHost;

struct Bridge : ::testing::Test {
    RecordingHost host;
    engine::EventBus events;
    // Needs the host and the bus above it to be constructed first.
    hall::NativateCall bridge{host, events};

    // Subscribes to T and collects copies of what arrives.
    template <class T, class Copy>
    std::shared_ptr<std::vector<Copy>> Collect(Copy (*copy)(const T&)) {
        // Shared between the caller and the subscribed handler, which stays on the bus after this
        // function returns.
        auto seen = std::make_shared<std::vector<Copy>>();
        // The cast relies on the event id: a handler subscribed under T's id is given arguments of
        // type T.
        events.Subscribe(T::EventID(), [seen, copy](const void*, const engine::GameEventArgs& e) {
            seen->push_back(copy(static_cast<const T&>(e)));
        });
        return seen;
    }
};

// The copiers are named functions because Collect deduces the copied type from a function pointer,
// which it could not do from a lambda.
std::vector<std::string> PhotoPaths(const hall::NativateCallPhotoEventArgs& e) {
    return e.Path;
}
std::string Content(const hall::GetAInputeContentEventArgs& e) {
    return e.Content;
}
std::pair<bool, std::string> Payment(const hall::ExchangeEventArgs& e) {
    return {e.IsSuccess, e.Msg};
}
bool UpdateStart(const hall::StartUpdateResourcesArgs& e) {
    return e.IsStart;
}

// Several host names differ from the bridge method: Exchange(7) must arrive as
// RequestPayListFromUlvar with the integer 7.
TEST_F(Bridge, EveryCallGoesToItsHostMethodWithTypedArgumentsInOrder) {
    bridge.GetToken();
    bridge.CallTocast("出错了");
    bridge.Back();
    bridge.EnterGame();
    bridge.SetProgress("50.00%", "资源数量:1/2");
    bridge.NetworkFlowTipFromUlvar("1.50 KB", "question");
    bridge.StartAlubm(3);
    bridge.StartCamera();
    bridge.OpenKeyboardWithContentFromUlvar("text", "hint", 0, 30);
    bridge.Exchange(7);
    bridge.OpenWebView("http://127.0.0.1/agreement");
    bridge.CreateTabletSuccess();
    using V = std::vector<HostValue>;
    // Strings and integers are given their exact types, since HostValue equality also compares
    // which type is held.
    const std::vector<std::pair<std::string, V>> expected = {
        {"GetToken", {}},
        {"CallTocast", {std::string("出错了")}},
        {"Back", {}},
        {"EnterGame", {}},
        {"SetProgressFromUlvar", {std::string("50.00%"), std::string("资源数量:1/2")}},
        {"NetworkFlowTipFromUlvar", {std::string("1.50 KB"), std::string("question")}},
        {"StartAlubm", {int32_t{3}}},
        {"StartCamera", {}},
        {"OpenKeyboardWithContentFromUlvar",
         {std::string("text"), std::string("hint"), int32_t{0}, int32_t{30}}},
        {"RequestPayListFromUlvar", {int32_t{7}}},
        {"OpenWebViewWithContent", {std::string("http://127.0.0.1/agreement")}},
        {"CreateTabletSuccessFromUlvar", {}},
    };
    // Stops on a different count, because the loop indexes both lists together.
    ASSERT_EQ(host.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.calls[i].method, expected[i].first);
        EXPECT_EQ(host.calls[i].args, expected[i].second) << expected[i].first;
    }
}

TEST_F(Bridge, ShareSendsSevenValuesWithTheTitleThirdAndTrueSixth) {
    // The two calls differ in the optional tablet id, which must stay null in the first and be the
    // string 42 in the second.
    bridge.Share("g1", "st1", "邀您前往", "张三", std::nullopt);
    bridge.Share("g1", "st1", "c", "u", std::string("42"));
    ASSERT_EQ(host.calls.size(), 2u);
    for (const auto& call : host.calls) {
        EXPECT_EQ(call.method, "RequestShareFromUlvar");
        ASSERT_EQ(call.args.size(), 7u);
        // The title and the true flag are not arguments of Share; the bridge adds them in both
        // calls.
        EXPECT_EQ(call.args[2], HostValue(std::string("岚溪谱·澜思阁")));
        EXPECT_EQ(call.args[5], HostValue(true));
    }
    EXPECT_EQ(host.calls[0].args[0], HostValue(std::string("g1")));
    EXPECT_EQ(host.calls[0].args[3], HostValue(std::string("邀您前往")));
    EXPECT_EQ(host.calls[0].args[4], HostValue(std::string("张三")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(host.calls[0].args[6]))
        << "a null tablet id stays null";
    EXPECT_EQ(host.calls[1].args[6], HostValue(std::string("42")));
}

TEST_F(Bridge, StartAsksTheHostForTheToken) {
    bridge.Start();
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].method, "GetToken");
}

// Two payment messages carry no text. Success reports an empty message either way, even for
// "ignored text", while a failure without text falls back to 充值失败.
TEST_F(Bridge, MessagesFireTheirEventsOnTheNextUpdateOnly) {
    auto photos = Collect<hall::NativateCallPhotoEventArgs>(&PhotoPaths);
    auto contents = Collect<hall::GetAInputeContentEventArgs>(&Content);
    auto payments = Collect<hall::ExchangeEventArgs>(&Payment);
    auto updates = Collect<hall::StartUpdateResourcesArgs>(&UpdateStart);

    bridge.Receive({"UCallPhotoPath", R"({"picPaths":["http://a/1.png","http://a/2.jpg"]})"});
    bridge.Receive({"UCallContent", "愿安好"});
    bridge.Receive({"UCallPaySuccess", "ignored text"});
    bridge.Receive({"UCallPayFail", "余额不足"});
    bridge.Receive({"UCallPayFail", std::nullopt});
    bridge.Receive({"UCallPaySuccess", std::nullopt});
    bridge.Receive({"StartUpdateResources", "x"});
    // Nothing may arrive during Receive itself.
    EXPECT_TRUE(photos->empty() && contents->empty() && payments->empty() && updates->empty());

    events.Update();
    EXPECT_EQ(*photos, (std::vector<std::vector<std::string>>{{"http://a/1.png", "http://a/2.jpg"}}));
    EXPECT_EQ(*contents, std::vector<std::string>{"愿安好"});
    // Four results in the order received, so queueing must not regroup successes and failures.
    EXPECT_EQ(*payments, (std::vector<std::pair<bool, std::string>>{
                             {true, ""}, {false, "余额不足"}, {false, "充值失败"}, {true, ""}}));
    EXPECT_EQ(*updates, std::vector<bool>{true});
}

TEST_F(Bridge, InvalidPhotoMessagesFireNothing) {
    auto photos = Collect<hall::NativateCallPhotoEventArgs>(&PhotoPaths);
    // Covers text that is not JSON, a wrong root, a missing key, a value that is no array, and an
    // array whose items are not strings.
    for (const char* message : {"not json", "[]", "{}", R"({"picPaths":"a.png"})", R"({"picPaths":[1,2]})"}) {
        bridge.Receive({"UCallPhotoPath", message});
    }
    events.Update();
    EXPECT_TRUE(photos->empty());
}

TEST_F(Bridge, QuietMessagesAreAcceptedAndUnknownOnesRefused) {
    for (const char* name : {"UCallSolarAndLunarTime", "UCallStr", "UCallShareSuccess", "UCallShareFail"}) {
        EXPECT_TRUE(bridge.Receive({name, "any"})) << name;
    }
    // Accepted here means that Receive returns true; no event is queued for these names.
    EXPECT_EQ(events.QueuedCount(), 0u);
    EXPECT_FALSE(bridge.Receive({"NoSuchMessage", "x"}));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(Bridge, TokenAndBaseUrlGoWhereTheyBelong) {
    std::string received;
    bridge.SetTokenReceiver([&](const std::string& message) { received = message; });
    // URL_BASE is static and outlives the test, so its value is put back for the tests that
    // follow.
    std::string saved = hall::Const::URL_BASE;
    bridge.Receive({"USetURLBase", "http://127.0.0.1:9999"});
    EXPECT_EQ(hall::Const::URL_BASE, "http://127.0.0.1:9999");
    hall::Const::URL_BASE = saved;
    bridge.Receive({"USetToken", "t,g,s,,false"});
    // The token message is passed on whole, including its empty fourth field; the bridge does not
    // split it.
    EXPECT_EQ(received, "t,g,s,,false");
}

TEST_F(Bridge, DebuggerSwitchTakesOnlyTrueOrFalse) {
    std::vector<bool> switched;
    bridge.SetDebuggerSwitch([&](bool visible) { switched.push_back(visible); });
    // Case and surrounding spaces are ignored. The last three texts, "1" among them, must not call
    // the switch at all, so six messages give three calls.
    for (const char* text : {"TRUE", " true ", "False", "maybe", "", "1"}) {
        bridge.Receive({"USetDebugger", text});
    }
    EXPECT_EQ(switched, (std::vector<bool>{true, true, false}));
    bridge.isOpen = "true";
    bridge.SetDebugger();
    // The last recorded value was false, so true here can come only from SetDebugger.
    EXPECT_EQ(switched.back(), true);
}

TEST_F(Bridge, TestHooksBehaveAsTheirMessages) {
    auto photos = Collect<hall::NativateCallPhotoEventArgs>(&PhotoPaths);
    // The hooks take their input from public fields, so these are set before the hook is called.
    bridge.path = R"({"picPaths":["p.png"]})";
    bridge.TestReceivePath();
    std::string saved = hall::Const::URL_BASE;
    bridge.url = "http://127.0.0.1:1";
    bridge.SetURl();
    EXPECT_EQ(hall::Const::URL_BASE, "http://127.0.0.1:1");
    hall::Const::URL_BASE = saved;
    events.Update();
    EXPECT_EQ(*photos, (std::vector<std::vector<std::string>>{{"p.png"}}));
}

}  // namespace

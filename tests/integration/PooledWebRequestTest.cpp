/*
 * Sends web requests through the pooled service, and in the second test through a single agent
 * helper, against a local server. In the pool a request waits for a free agent, which sends it
 * through the shared HTTP client; the outcome goes onto the event bus, and the fixture's
 * subscriptions file it under successes or failures. A frame polls the client, updates the pool
 * and then delivers the bus events, in that order. The user data given with a request comes back
 * in its event.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>

#include "backend/XWebRequestAgentHelper.h"
#include "engine/base/FrameLoop.h"
#include "engine/events/EventBus.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequestEvents.h"
#include "engine/net/WebRequestService.h"
#include "integration/LoopbackServer.h"
#include "integration/Pump.h"

namespace hall {
namespace {

// An owned copy of what an event carried, so the tests can read it after the event itself is gone.
struct Seen {
    int32_t serialId = 0;
    std::string uri;
    std::string payload;  // the body on success, the error text on failure
    std::string userData;
};

class PooledWebRequestTest : public ::testing::Test {
protected:
    PooledWebRequestTest() {
        // Two agents for the four requests of the first test, so two requests have to wait until
        // an agent is free again.
        service.AddWebRequestAgentHelper(std::make_unique<XWebRequestAgentHelper>(client));
        service.AddWebRequestAgentHelper(std::make_unique<XWebRequestAgentHelper>(client));
        success = engine::EventSubscription(
            bus, engine::WebRequestSuccessEventArgs::EventID(),
            [this](const void*, const engine::GameEventArgs& e) {
                // The cast holds because the subscription is made for this event's id alone.
                const auto& args = static_cast<const engine::WebRequestSuccessEventArgs&>(e);
                const auto& bytes = args.GetWebResponseBytes();
                // The any_cast throws unless the user data is a std::string, so requests sent
                // through this fixture's service must carry one.
                successes.push_back({args.SerialId, args.WebRequestUri,
                                     std::string(bytes.begin(), bytes.end()),
                                     std::any_cast<std::string>(args.UserData)});
            });
        failure = engine::EventSubscription(
            bus, engine::WebRequestFailureEventArgs::EventID(),
            [this](const void*, const engine::GameEventArgs& e) {
                const auto& args = static_cast<const engine::WebRequestFailureEventArgs&>(e);
                failures.push_back({args.SerialId, args.WebRequestUri, args.ErrorMessage,
                                    std::any_cast<std::string>(args.UserData)});
            });
        service.Attach(loop);
        client.Attach(loop);  // added later, still polls first: the service runs at order 1
        loop.Add(engine::FramePhase::Events, [this](const engine::FrameTime&) { bus.Update(); });
    }
    // The wiring of the application: the client polls, then the pool updates, in the network step;
    // the bus delivers in its own later step.
    void Frame() { loop.RunFrame(); }

    engine::FrameLoop loop;  // first: the client and the service detach from it as they go

    test::LoopbackServer server;
    engine::HttpClient client;
    // Declared before the service and the subscriptions that refer to it, so it is destroyed after
    // them.
    engine::EventBus bus;
    engine::WebRequestService service{bus};
    engine::EventSubscription success;
    engine::EventSubscription failure;
    std::vector<Seen> successes;
    std::vector<Seen> failures;
};

TEST_F(PooledWebRequestTest, OutcomesReachTheBusWithTheirUserData) {
    server.On("/version", test::Reply{200, R"({"success":true})"});
    // Echoes the body, which makes the success payload show exactly what was sent.
    server.On("/form", [](const test::SeenRequest& r) { return test::Reply{200, r.Body}; });
    const std::string versionUrl = server.Url("/version?platform=Android");
    const std::string missingUrl = server.Url("/gone");
    const std::string formUrl = server.Url("/form");

    engine::WebForm form;
    form.AddField("name", "张 三");
    form.AddField("a&b", "1=2");
    const int32_t get = service.AddWebRequest(versionUrl, std::any(std::string("check")));
    const int32_t gone = service.AddWebRequest(missingUrl, std::any(std::string("lost")));
    const int32_t posted = service.AddWebRequest(formUrl, form, std::any(std::string("form")));
    // Already encoded bytes must go out as they are; encoding them again would turn each % into
    // %25.
    const std::string raw = "x=1&y=%E4%B8%AD";
    const int32_t rawPost = service.AddWebRequest(formUrl, std::vector<uint8_t>(raw.begin(), raw.end()),
                                                  std::any(std::string("raw")));
    // Adding only queues: no agent takes a request before the first frame runs.
    EXPECT_EQ(service.WaitingTaskCount(), 4u);

    // Counts both kinds of outcome, so an unexpected failure ends the wait at once and shows in
    // the checks below.
    ASSERT_TRUE(test::PumpUntil([&] { return successes.size() + failures.size() == 4; }, [&] { Frame(); }));
    EXPECT_EQ(service.WaitingTaskCount(), 0u);
    EXPECT_EQ(service.FreeAgentCount(), 2u);

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].serialId, gone);
    EXPECT_EQ(failures[0].uri, missingUrl);
    // A 404 is a complete HTTP answer, yet the pool reports it as a failure with the status line
    // as its text.
    EXPECT_EQ(failures[0].payload, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(failures[0].userData, "lost");

    // With two agents at work the outcomes may arrive in any order, so they are looked up by
    // serial id.
    std::map<int32_t, Seen> bySerial;
    for (const auto& s : successes) {
        bySerial[s.serialId] = s;
    }
    ASSERT_EQ(bySerial.size(), 3u);
    EXPECT_EQ(bySerial[get].payload, R"({"success":true})");
    EXPECT_EQ(bySerial[get].uri, versionUrl);
    EXPECT_EQ(bySerial[get].userData, "check");
    // The space becomes %20, not a plus sign. The & in the name and the = in the value become %26
    // and %3D, so they cannot be taken for separators.
    EXPECT_EQ(bySerial[posted].payload, "name=%E5%BC%A0%20%E4%B8%89&a%26b=1%3D2");
    EXPECT_EQ(bySerial[posted].userData, "form");
    EXPECT_EQ(bySerial[rawPost].payload, raw);
    EXPECT_EQ(bySerial[rawPost].userData, "raw");

    // The version check sends no token; forms go as form bodies.
    for (const auto& request : server.Seen()) {
        EXPECT_FALSE(request.Headers.contains("x-access-token"));
        if (request.Method == "POST") {
            EXPECT_EQ(request.Headers.find("content-type")->second, "application/x-www-form-urlencoded");
        }
    }
}

TEST_F(PooledWebRequestTest, AgentReportsFromUpdateOnlyAndDisposesOnce) {
    server.On("/ok", test::Reply{200, "body"});
    // This agent is not in the pool and no frames are run here, so it reports only when the test
    // calls Update itself.
    XWebRequestAgentHelper agent(client);
    std::vector<std::string> reports;
    // Without both handlers a request is not even sent.
    agent.Request(server.Url("/ok"), std::any());
    EXPECT_EQ(client.InFlight(), 0u);

    agent.SetCompleteHandler([&](engine::WebRequestAgentHelperCompleteEventArgs& args) {
        reports.emplace_back(args.GetWebResponseBytes().begin(), args.GetWebResponseBytes().end());
    });
    agent.SetErrorHandler(
        [&](engine::WebRequestAgentHelperErrorEventArgs& args) { reports.push_back(args.ErrorMessage); });
    agent.Request(server.Url("/ok"), std::any());
    ASSERT_TRUE(test::PumpUntil([&] { return client.InFlight() == 0; }, [&] { client.Poll(); }));
    EXPECT_TRUE(reports.empty());  // finished, but reported only by the agent's own update
    agent.Update();
    // The second update must stay silent: an outcome is reported once.
    agent.Update();
    EXPECT_EQ(reports, std::vector<std::string>{"body"});

    // Dispose lets go of a request under way; it never reports, and the agent takes no more.
    agent.Request(server.Url("/ok"), std::any());
    EXPECT_EQ(client.InFlight(), 1u);
    agent.Dispose();
    EXPECT_TRUE(agent.IsDisposed());
    EXPECT_EQ(client.InFlight(), 0u);
    // A repeated Dispose must be harmless, and the request after it must not reach the client.
    agent.Dispose();
    agent.Request(server.Url("/ok"), std::any());
    EXPECT_EQ(client.InFlight(), 0u);
    // Ten rounds of both steps give the dropped request every chance to report; the count must
    // stay at the one earlier answer.
    for (int i = 0; i < 10; ++i) {
        client.Poll();
        agent.Update();
    }
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace hall

/*
 * Drives a WebRequestService through a scripted agent, with no network involved. Requests wait in
 * the service until Update hands one to the free agent; the test then sets the agent's finishWith,
 * and the next Update turns it into a completion or an error. The service queues the result as an
 * event on the bus, and the fixture's subscriptions copy it into outcomes once bus.Update runs. A
 * check on outcomes therefore needs both updates, the service's first.
 */
#include "engine/net/WebRequestService.h"

#include <gtest/gtest.h>

#include "engine/events/EventBus.h"
#include "engine/net/WebRequestEvents.h"

namespace engine {
namespace {

// An agent the test finishes by hand; it records what the service asked of it.
class ManualAgent : public WebRequestAgentHelperBase {
public:
    struct Call {
        std::string uri;
        std::string kind;  // "get", "form" or "post"
        std::string body;
    };
    void Request(const std::string& uri, const std::any& userData) override {
        // A form request comes through the same overload as a plain get, its form wrapped in the
        // user data. The pointer form of any_cast gives null for another type instead of throwing,
        // which sorts the two apart.
        if (const auto* info = std::any_cast<WebRequestFormInfo>(&userData)) {
            calls.push_back({uri, "form", info->Form.Encode()});
        } else {
            calls.push_back({uri, "get", ""});
        }
        busy = true;
    }
    void Request(const std::string& uri, const std::vector<uint8_t>& postData, const std::any&) override {
        calls.push_back({uri, "post", std::string(postData.begin(), postData.end())});
        busy = true;
    }
    void Update() override {
        if (finishWith) {
            auto outcome = std::move(*finishWith);
            // Moving the pair out leaves the optional engaged, so without this reset the next
            // Update would report the same outcome again.
            finishWith.reset();
            busy = false;
            if (outcome.first) {
                ReportComplete(std::vector<uint8_t>(outcome.second.begin(), outcome.second.end()));
            } else {
                ReportError(outcome.second);
            }
        }
    }
    void Reset() override { ++resets; }
    void Dispose() override { ++disposes; }

    std::vector<Call> calls;
    bool busy = false;
    // What the next Update reports: true with the response body, or false with the error message.
    // While it is empty, Update does nothing and the request stays open.
    std::optional<std::pair<bool, std::string>> finishWith;
    int resets = 0;
    int disposes = 0;
};

// An event's arguments copied by value, so that they can be checked after the bus has finished
// delivering. Successes and failures share one list, which keeps their relative order.
struct Outcome {
    int32_t serial;
    bool success;
    std::string payload;
    int userData;
};

class WebRequestServiceTest : public ::testing::Test {
protected:
    WebRequestServiceTest() {
        auto owned = std::make_unique<ManualAgent>();
        // The raw pointer is taken before ownership moves to the service; it is good for as long
        // as the service keeps the agent.
        agent = owned.get();
        service.AddWebRequestAgentHelper(std::move(owned));
        subs.emplace_back(
            bus, WebRequestSuccessEventArgs::EventID(), [this](const void* sender, const GameEventArgs& e) {
                const auto& args = static_cast<const WebRequestSuccessEventArgs&>(e);
                EXPECT_EQ(sender, &service);
                const auto& bytes = args.GetWebResponseBytes();
                // This any_cast throws unless the user data is exactly an int, so tests on this
                // fixture must pass an int with each request.
                outcomes.push_back({args.SerialId, true, std::string(bytes.begin(), bytes.end()),
                                    std::any_cast<int>(args.UserData)});
            });
        subs.emplace_back(
            bus, WebRequestFailureEventArgs::EventID(), [this](const void*, const GameEventArgs& e) {
                const auto& args = static_cast<const WebRequestFailureEventArgs&>(e);
                outcomes.push_back(
                    {args.SerialId, false, args.ErrorMessage, std::any_cast<int>(args.UserData)});
            });
    }

    EventBus bus;
    WebRequestService service{bus};
    ManualAgent* agent = nullptr;
    // Declared after the bus and the service, so the subscriptions are destroyed before either of
    // them.
    std::vector<EventSubscription> subs;
    std::vector<Outcome> outcomes;
};

TEST_F(WebRequestServiceTest, RequestsWaitForTheAgentAndReportInTurn) {
    WebForm form;
    form.AddField("k", "v w");
    const int32_t first = service.AddWebRequest("http://h/get", std::any(1));
    const int32_t second = service.AddWebRequest("http://h/form", form, std::any(2));
    const int32_t third =
        service.AddWebRequest("http://h/post", std::vector<uint8_t>{'a', '=', '1'}, std::any(3));
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);

    service.Update();
    ASSERT_EQ(agent->calls.size(), 1u);  // one agent: one request at a time
    EXPECT_EQ(service.FreeAgentCount(), 0u);
    EXPECT_EQ(service.WaitingTaskCount(), 2u);

    // Each round sets one outcome and updates once. The service finishes the running request and
    // starts the next in that same update, so three rounds are enough for three requests.
    agent->finishWith = {true, "v1"};
    service.Update();  // reports the first, starts the second
    agent->finishWith = {false, "HTTP/1.1 500 Internal Server Error"};
    service.Update();
    agent->finishWith = {true, "v3"};
    service.Update();
    EXPECT_TRUE(outcomes.empty());  // events are queued, never delivered inside the service
    bus.Update();

    ASSERT_EQ(agent->calls.size(), 3u);
    EXPECT_EQ(agent->calls[0].kind, "get");
    EXPECT_EQ(agent->calls[1].kind, "form");
    EXPECT_EQ(agent->calls[1].body, "k=v%20w");
    EXPECT_EQ(agent->calls[2].kind, "post");
    EXPECT_EQ(agent->calls[2].body, "a=1");
    // One reset for each finished request, the failed one included.
    EXPECT_EQ(agent->resets, 3);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].serial, first);
    EXPECT_EQ(outcomes[0].payload, "v1");
    EXPECT_EQ(outcomes[0].userData, 1);
    EXPECT_EQ(outcomes[1].serial, second);
    EXPECT_FALSE(outcomes[1].success);
    EXPECT_EQ(outcomes[1].payload, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(outcomes[1].userData, 2);  // the requester's data, not the form wrapper
    EXPECT_EQ(outcomes[2].userData, 3);
    EXPECT_EQ(service.FreeAgentCount(), 1u);
}

TEST(WebRequestServiceLifetimeTest, AgentsAreDisposedOnceWithTheService) {
    // The agent goes with the service, so it counts its disposals somewhere that stays.
    struct CountingAgent : ManualAgent {
        explicit CountingAgent(int& count) : count(count) {}
        void Dispose() override { ++count; }
        int& count;
    };
    int disposals = 0;
    EventBus bus;
    auto service = std::make_unique<WebRequestService>(bus);
    service->AddWebRequestAgentHelper(std::make_unique<CountingAgent>(disposals));
    service->AddWebRequest("http://h/", std::any(0));
    // Starts the request, which is never finished: the service is destroyed below with its agent
    // still at work, and must still dispose of it exactly once.
    service->Update();
    EXPECT_EQ(disposals, 0);
    service.reset();
    EXPECT_EQ(disposals, 1);
}

}  // namespace
}  // namespace engine

/*
 * Exercises HttpClient over real sockets, with LoopbackServer for peers that answer and SilentPeer
 * for one that never does. Each test queues requests with Send and then lets PumpUntil call Poll
 * until the expected state is reached; callbacks run from Poll on the test's own thread, so they
 * write to locals without locks. The first group covers the limits that end a request early, the
 * second many requests at once, requests started or cancelled inside a callback, and destruction
 * with work pending.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "integration/LoopbackServer.h"
#include "integration/Pump.h"

namespace engine {
namespace {

HttpRequest Get(const std::string& url) {
    HttpRequest request;
    request.Url = url;
    return request;
}

// The system completes the connection from the listen backlog although nobody accepts it, so
// connecting succeeds and only the missing answer can end the request. The one-second stall time
// must act well within the eight seconds given to PumpUntil.
TEST(HttpClientLimitsTest, SilentPeerIsEndedByTheLowSpeedLimit) {
    HttpClient::Limits limits;
    limits.Stall.Time = std::chrono::seconds(1);
    HttpClient client(limits);
    test::SilentPeer peer;
    std::optional<HttpResponse> outcome;
    client.Send(Get(peer.Url()), [&](HttpResponse response) { outcome = std::move(response); });
    ASSERT_TRUE(test::PumpUntil([&] { return outcome.has_value(); }, [&] { client.Poll(); },
                                std::chrono::seconds(8)));
    EXPECT_FALSE(outcome->Succeeded());
    EXPECT_FALSE(outcome->Completed());
    EXPECT_NE(outcome->ErrorText(), "");
    // A request ended by a limit must also leave the in-flight count, or loops waiting for zero
    // would never finish.
    EXPECT_EQ(client.InFlight(), 0u);
}

// Ten bytes a second is no answer: it must end as a transport failure, not hold the caller for the
// twenty seconds the body would take.
TEST(HttpClientLimitsTest, TricklingPeerIsEndedByTheStallLimit) {
    HttpClient::Limits limits;
    // 1024 bytes in one second is about a hundred times the rate this peer sends at, so steady but
    // tiny progress must not count as being alive.
    limits.Stall = StallLimit{1024, std::chrono::seconds(1)};
    HttpClient client(limits);
    test::LoopbackServer server;
    test::Reply trickle{200, std::string(200, 'x')};
    trickle.Trickle = std::chrono::milliseconds(100);
    server.On("/trickle", trickle);
    std::optional<HttpResponse> outcome;
    client.Send(Get(server.Url("/trickle")), [&](HttpResponse response) { outcome = std::move(response); });
    ASSERT_TRUE(test::PumpUntil([&] { return outcome.has_value(); }, [&] { client.Poll(); },
                                std::chrono::seconds(8)));
    EXPECT_FALSE(outcome->Succeeded());
    EXPECT_NE(outcome->ErrorText(), "");
}

// The speed is rounded up and never drops below 1: 1024 bytes in 30 seconds is 34.1 and gives 35,
// and a time of 0 seconds gives 1 for 1 byte instead of dividing by zero.
TEST(HttpClientLimitsTest, StallLimitAsASpeed) {
    struct Case {
        long bytes;
        long seconds;
        long perSecond;
    };
    for (const Case& c : {Case{1024, 30, 35}, Case{1024, 1, 1024}, Case{30, 30, 1}, Case{1, 0, 1}}) {
        EXPECT_EQ((StallLimit{c.bytes, std::chrono::seconds(c.seconds)}.BytesPerSecond()), c.perSecond)
            << c.bytes << " in " << c.seconds;
    }
}

// The cap has to hold both when Content-Length gives the size away and when a chunked body reveals
// it only as bytes arrive. /fits is exactly 1024 bytes, which shows that the cap itself is still
// allowed.
TEST(HttpClientLimitsTest, BodiesAboveTheCapFail) {
    HttpClient::Limits limits;
    limits.MaxBodyBytes = 1024;
    HttpClient client(limits);
    test::LoopbackServer server;
    const std::string big(4096, 'x');
    test::Reply announced{200, big, "application/octet-stream"};  // not compressed: length known ahead
    test::Reply chunked{200, big};
    chunked.Chunked = true;
    server.On("/announced", announced);
    server.On("/chunked", chunked);
    server.On("/fits", test::Reply{200, std::string(1024, 'y')});

    struct Case {
        const char* path;
        bool succeeds;
    };
    for (const Case& c : {Case{"/announced", false}, Case{"/chunked", false}, Case{"/fits", true}}) {
        SCOPED_TRACE(c.path);
        std::optional<HttpResponse> outcome;
        client.Send(Get(server.Url(c.path)), [&](HttpResponse response) { outcome = std::move(response); });
        ASSERT_TRUE(test::PumpUntil([&] { return outcome.has_value(); }, [&] { client.Poll(); }));
        EXPECT_EQ(outcome->Succeeded(), c.succeeds);
        if (c.succeeds) {
            EXPECT_EQ(outcome->Body.size(), 1024u);
        } else {
            EXPECT_EQ(outcome->ErrorText(), "response body larger than 1024 bytes");
            // A body over the cap is dropped whole; the caller gets no truncated part.
            EXPECT_TRUE(outcome->Body.empty());
        }
    }
}

// Each path answers with its own number, so a response handed to the wrong callback shows up in
// bodies, and a callback run twice shows up in calls.
TEST(HttpClientConcurrencyTest, FiftyRequestsInFlightEachCompleteOnceOnTheMainThread) {
    test::LoopbackServer server;
    server.On("/echo", [](const test::SeenRequest&) { return test::Reply{200, "ok"}; });
    for (int i = 0; i < 50; ++i) {
        const std::string path = "/n/" + std::to_string(i);
        server.On(path, test::Reply{200, std::to_string(i)});
    }
    HttpClient client;
    const auto mainThread = std::this_thread::get_id();
    std::map<int, int> calls;
    std::map<int, std::string> bodies;
    bool offMainThread = false;
    for (int i = 0; i < 50; ++i) {
        // i is captured by value because the loop has moved on by the time a callback runs; the
        // rest are references to locals that outlive the pumping.
        client.Send(Get(server.Url("/n/" + std::to_string(i))), [&, i](HttpResponse response) {
            ++calls[i];
            bodies[i] = std::string(response.Body.begin(), response.Body.end());
            offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
        });
    }
    // Send only queues: before the first Poll all 50 are pending and no callback has run.
    EXPECT_EQ(client.InFlight(), 50u);
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(test::PumpUntil([&] { return client.InFlight() == 0; }, [&] { client.Poll(); },
                                std::chrono::seconds(20)));
    // Checked before the loop below, because calls[i] would insert a zero entry for a missing
    // request.
    ASSERT_EQ(calls.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(calls[i], 1) << i;
        EXPECT_EQ(bodies[i], std::to_string(i)) << i;
    }
    EXPECT_FALSE(offMainThread);
}

// The pump condition is tested between polls, so the follow-up sent inside the first callback
// keeps InFlight above zero and the wait goes on until "b" has arrived.
TEST(HttpClientConcurrencyTest, CallbacksMayStartAndCancelRequests) {
    test::LoopbackServer server;
    server.On("/a", test::Reply{200, "a"});
    server.On("/b", test::Reply{200, "b"});
    HttpClient client;
    std::vector<std::string> order;
    HttpClient::RequestId cancelled = 0;
    client.Send(Get(server.Url("/a")), [&](HttpResponse) {
        order.push_back("a");
        // A follow-up from inside a callback, and one that is cancelled before it ends.
        client.Send(Get(server.Url("/b")), [&](HttpResponse) { order.push_back("b"); });
        cancelled = client.Send(Get(server.Url("/b")), [&](HttpResponse) { order.push_back("cancelled"); });
        EXPECT_TRUE(client.Cancel(cancelled));
    });
    ASSERT_TRUE(test::PumpUntil([&] { return client.InFlight() == 0; }, [&] { client.Poll(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    // The id was cancelled once already, so a second Cancel finds nothing and returns false.
    EXPECT_FALSE(client.Cancel(cancelled));
}

// The tests above depend on this too: when an ASSERT returns early, locals declared after the
// client are gone before it is destroyed, so a callback run from its destructor would write to
// dead variables.
TEST(HttpClientConcurrencyTest, DestroyingTheClientDropsRequestsInFlight) {
    test::SilentPeer peer;
    bool called = false;
    {
        HttpClient client;
        client.Send(Get(peer.Url()), [&](HttpResponse) { called = true; });
        // One poll gets the transfer going; the peer never answers, so it is still pending when
        // the scope closes.
        client.Poll();
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine

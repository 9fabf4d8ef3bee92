#include "engine/net/NetworkWait.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/net/HttpClient.h"
#include "integration/LoopbackServer.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Each wait would last five seconds if it did not watch the sockets: the answer must end it.
TEST(NetworkWait, AnAnswerEndsTheWaitBeforeTheDeadline) {
    test::LoopbackServer server;
    server.On("/hello", test::Reply{200, R"({"ok":true})"});
    HttpClient client;
    std::optional<HttpResponse> outcome;
    HttpRequest request;
    request.Url = server.Url("/hello");
    client.Send(request, [&](HttpResponse response) { outcome = std::move(response); });
    const auto start = Clock::now();
    for (int frame = 0; frame < 20 && !outcome; ++frame) {
        client.Poll();
        if (!outcome) {
            WaitForNetworkOrDeadline({client.MultiHandle(), nullptr}, Clock::now() + std::chrono::seconds(5));
        }
    }
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->Succeeded());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
}

TEST(NetworkWait, WithoutTransfersItSleepsToTheDeadline) {
    HttpClient client;
    const auto start = Clock::now();
    WaitForNetworkOrDeadline({client.MultiHandle()}, start + std::chrono::milliseconds(40));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(40));
}

}  // namespace
}  // namespace engine

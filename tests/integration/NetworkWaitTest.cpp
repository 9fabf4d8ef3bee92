/*
 * Checks that the network wait returns early when a transfer's socket or a background job's
 * descriptor becomes ready, and otherwise sleeps to its deadline. Early returns are judged by
 * time: the deadline is five seconds off and less than four may pass. The wait hands over no
 * result itself; that takes a Poll on the client or the jobs afterwards.
 */
#include "engine/net/NetworkWait.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "engine/base/BackgroundJobs.h"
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
    // One answer can take several wake-ups, such as connecting and then reading, so polling and
    // waiting alternate.
    for (int frame = 0; frame < 20 && !outcome; ++frame) {
        client.Poll();
        if (!outcome) {
            // The null handle and the -1 descriptor stand for absent sources, which the wait must
            // pass over.
            WaitForNetworkOrDeadline({client.MultiHandle(), nullptr}, {-1},
                                     Clock::now() + std::chrono::seconds(5));
        }
    }
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->Succeeded());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
}

TEST(NetworkWait, WithoutTransfersItSleepsToTheDeadline) {
    HttpClient client;
    const auto start = Clock::now();
    WaitForNetworkOrDeadline({client.MultiHandle()}, {}, start + std::chrono::milliseconds(40));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(40));
}

// A background job finishing while the loop sleeps ends the sleep: its result is taken at once.
TEST(NetworkWait, AFinishedBackgroundJobEndsTheWait) {
    HttpClient client;
    BackgroundJobs jobs(1);
    std::optional<std::string> result;
    jobs.Post(
        [] {
            // Long enough for the main thread to be waiting already when the job ends.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return std::optional<std::string>("written");
        },
        [&](std::optional<std::string> error) { result = std::move(error); });
    const auto start = Clock::now();
    WaitForNetworkOrDeadline({client.MultiHandle()}, {jobs.ReadyDescriptor()},
                             start + std::chrono::seconds(5));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
    // The callback runs here, on the test's thread, so result needs no lock.
    jobs.Poll();
    EXPECT_EQ(result, "written");
}

}  // namespace
}  // namespace engine

/*
 * Checks when the HTTP client reports, using requests that fail to start, so no server is needed.
 * Send queues the failure, and a later Poll, called directly or by an attached frame loop, hands
 * it to the callback once unless the request was cancelled first. The last test checks how a
 * response turns its status, status line and transport error into success or an error text.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include "engine/base/FrameLoop.h"

namespace engine {
namespace {

// Requests that cannot start need no peer: they fail before any connection is made.
TEST(HttpClientTest, RequestsThatCannotStartReportOnALaterPollOnly) {
    // One client serves all the cases, so a request left behind by any of them would show in the
    // InFlight count at the end.
    HttpClient client;
    struct Case {
        const char* name;
        HttpRequest request;
    };
    HttpRequest ftp;
    ftp.Url = "ftp://127.0.0.1/file";
    HttpRequest injected;
    injected.Url = "http://127.0.0.1:9/";
    // The line break inside the value would end this header and start a second one of the caller's
    // choosing.
    injected.Headers = {{"X-Access-Token", "abc\r\nX-Admin: 1"}};
    HttpRequest badName;
    badName.Url = "http://127.0.0.1:9/";
    badName.Headers = {{"Bad Name", "v"}};
    const Case cases[] = {
        {"other scheme", ftp}, {"header injection", injected}, {"bad header name", badName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        HttpResponse outcome;
        // The callback refers to locals of this loop pass, so it has to run before the pass ends.
        client.Send(c.request, [&](HttpResponse response) {
            ++calls;
            outcome = std::move(response);
        });
        EXPECT_EQ(calls, 0);
        // Bounded, so a callback that never comes fails the count below instead of hanging the
        // test.
        for (int i = 0; i < 200 && calls == 0; ++i) {
            client.Poll();
        }
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(outcome.Succeeded());
        EXPECT_FALSE(outcome.ErrorText().empty());
        // One more poll shows that a reported request is not reported again.
        client.Poll();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClientTest, FailureStartedInsideACallbackWaitsForTheNextPoll) {
    HttpClient client;
    HttpRequest bad;
    bad.Url = "ftp://127.0.0.1/";
    std::vector<int> order;
    client.Send(bad, [&](HttpResponse) {
        order.push_back(1);
        // Sending from inside a callback adds a request while Poll is still delivering. It must
        // wait for the next Poll; otherwise a callback that retries on failure could keep a single
        // Poll busy without end.
        client.Send(bad, [&](HttpResponse) { order.push_back(2); });
    });
    client.Poll();
    EXPECT_EQ(order, std::vector<int>{1});
    client.Poll();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(HttpClientTest, CancelledRequestNeverCallsBack) {
    HttpClient client;
    HttpRequest bad;
    bad.Url = "ftp://127.0.0.1/";
    bool called = false;
    const auto id = client.Send(bad, [&](HttpResponse) { called = true; });
    EXPECT_TRUE(client.Cancel(id));
    // The first Cancel already removed the request, so the same id is no longer known.
    EXPECT_FALSE(client.Cancel(id));
    client.Poll();
    EXPECT_FALSE(called);
}

TEST(HttpClientTest, AttachedClientPollsInTheNetworkStepUntilDetached) {
    // Declared before the client so that it is destroyed after it, and the client never outlives
    // the loop it is attached to.
    FrameLoop loop;
    HttpClient client;
    client.Attach(loop);
    HttpRequest bad;
    bad.Url = "ftp://127.0.0.1/";
    int calls = 0;
    client.Send(bad, [&](HttpResponse) { ++calls; });
    loop.Advance(1, 0.016f);
    EXPECT_EQ(calls, 1);
    client.Detach();
    client.Send(bad, [&](HttpResponse) { ++calls; });
    // After Detach the loop no longer polls, so the count stays at 1. The queued failure is not
    // lost: the direct Poll below delivers it.
    loop.Advance(1, 0.016f);
    EXPECT_EQ(calls, 1);
    client.Poll();
    EXPECT_EQ(calls, 2);
}

TEST(HttpResponseTest, OnlyACompleted2xxAnswerSucceeds) {
    struct Case {
        long status;
        std::string statusLine;
        std::string transportError;
        bool succeeds;
        std::string errorText;
    };
    // A redirect counts as a failure because only 2xx succeeds. The status line serves as the
    // error text when there is one; a 503 without it gets a text built from the number, and status
    // 0 passes on the transport error unchanged.
    const Case cases[] = {
        {200, "HTTP/1.1 200 OK", "", true, ""},
        {204, "HTTP/1.1 204 No Content", "", true, ""},
        {302, "HTTP/1.1 302 Found", "", false, "HTTP/1.1 302 Found"},
        {404, "HTTP/1.1 404 Not Found", "", false, "HTTP/1.1 404 Not Found"},
        {503, "", "", false, "HTTP error 503"},
        {0, "", "Couldn't connect to server", false, "Couldn't connect to server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        HttpResponse response;
        response.Status = c.status;
        response.StatusLine = c.statusLine;
        response.TransportError = c.transportError;
        EXPECT_EQ(response.Succeeded(), c.succeeds);
        EXPECT_EQ(response.ErrorText(), c.errorText);
    }
}

}  // namespace
}  // namespace engine

// When a route's admission runs: before the body is read, and not at all for a whole request when
// the handler makes the same check itself.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "server/http/HttpServer.h"
#include "server/http/Router.h"

namespace hall::server::test {
namespace {

// The counters are atomic because the server's threads add to them while the test's thread resets
// and reads them.
struct Counts {
    std::atomic<int> admitted{0};
    std::atomic<int> handled{0};
};

// Builds a route from a handler and an admission that judge the same X-Key header, so both flag
// values describe a route whose handler really does repeat the check. The callbacks keep a
// reference to counts, which must outlive the server that uses the route.
Route CountedRoute(Counts& counts, bool handleRepeatsAdmission) {
    Route route(
        [&counts](const httplib::Request& req, httplib::Response& res) {
            // Counted before the key is looked at, so a request that the handler itself refuses
            // still counts as handled.
            ++counts.handled;
            const bool allowed = req.get_header_value("X-Key") == "open";
            res.status = allowed ? 200 : 403;
            res.set_content(allowed ? "handled " + req.body : "refused", "text/plain");
        },
        [&counts](const httplib::Request& req, httplib::Response& res) {
            ++counts.admitted;
            if (req.get_header_value("X-Key") == "open") {
                return true;
            }
            res.status = 403;
            res.set_content("refused", "text/plain");
            // False ends the request with the answer written just above, and the handler is not
            // called; true lets it go on.
            return false;
        });
    route.handleRepeatsAdmission = handleRepeatsAdmission;
    return route;
}

TEST(HttpAdmission, AWholeRequestSkipsAnAdmissionItsHandlerRepeats) {
    Counts repeating;
    Counts plain;
    Router router;
    router.Get("/repeating", CountedRoute(repeating, true));
    router.Post("/repeating", CountedRoute(repeating, true));
    router.Get("/plain", CountedRoute(plain, false));
    HttpOptions options;
    options.threads = 2;
    HttpServer server(router, options);
    std::string error;
    // Port 0 asks the system for a free port, and the one it chose comes back for the client to
    // use.
    const int port = server.Bind("127.0.0.1", 0, &error);
    ASSERT_GT(port, 0) << error;
    server.Start();
    httplib::Client client("127.0.0.1", port);

    struct Case {
        const char* what;
        Counts& counts;
        bool post;
        const char* path;
        const char* key;
        int status;
        const char* body;
        int admitted;
        int handled;
    };
    // A refusal looks the same from either callback, 403 with "refused", so only the counters tell
    // who gave it. For "/repeating" with the key "shut", a GET must count 0 admitted and 1
    // handled, while a POST with a body must count 1 and 0.
    const Case cases[] = {
        {"whole, repeated check, allowed", repeating, false, "/repeating", "open", 200, "handled ", 0, 1},
        {"whole, repeated check, refused", repeating, false, "/repeating", "shut", 403, "refused", 0, 1},
        {"with a body, allowed", repeating, true, "/repeating", "open", 200, "handled {}", 1, 1},
        {"with a body, refused before it is read", repeating, true, "/repeating", "shut", 403, "refused", 1,
         0},
        {"whole, admission only", plain, false, "/plain", "open", 200, "handled ", 1, 1},
        {"whole, admission only, refused", plain, false, "/plain", "shut", 403, "refused", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases of the same route share one Counts, so both numbers start again from zero each
        // time.
        c.counts.admitted = 0;
        c.counts.handled = 0;
        const httplib::Headers headers{{"X-Key", c.key}};
        // The handler echoes the body: the POST's "{}" comes back as "handled {}", and a GET,
        // having none, as "handled " with the trailing space.
        auto answer =
            c.post ? client.Post(c.path, headers, "{}", "application/json") : client.Get(c.path, headers);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(answer->body, c.body);
        EXPECT_EQ(c.counts.admitted.load(), c.admitted);
        EXPECT_EQ(c.counts.handled.load(), c.handled);
    }
    server.Stop();
}

}  // namespace
}  // namespace hall::server::test

#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace hall::server {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
// Looks at the head of a request before its body is read; fills in a refusal and answers false
// when the request goes no further.
using Admission = std::function<bool(const httplib::Request&, httplib::Response&)>;

struct Route {
    Route() = default;
    Route(Handler handler, Admission admission = {})
        : handle(std::move(handler)), admit(std::move(admission)) {}

    Handler handle;
    // Empty: every request is admitted.
    Admission admit;
    // The handler refuses by itself whatever the admission refuses, with the same answer: a
    // request that came whole with its head (no body to spare) then goes straight to it.
    bool handleRepeatsAdmission = false;
};

// The server's routes by method and path. A path is matched whole; a pattern with a group
// (`/pictures/(\w+)`) is a regular expression whose captures land in `req.matches`.
class Router {
public:
    void Get(const std::string& pattern, Route route) { Add("GET", pattern, std::move(route)); }
    void Post(const std::string& pattern, Route route) { Add("POST", pattern, std::move(route)); }
    void Put(const std::string& pattern, Route route) { Add("PUT", pattern, std::move(route)); }
    void Delete(const std::string& pattern, Route route) { Add("DELETE", pattern, std::move(route)); }

    // What answers an unknown path, and a route's 404 that came without a body.
    void SetNotFound(Handler handler) { m_NotFound = std::move(handler); }
    void AnswerNotFound(const httplib::Request& req, httplib::Response& res) const;
    // What answers a body over the size cap (declared or, when chunked, found on reading).
    void SetTooLarge(Handler handler) { m_TooLarge = std::move(handler); }
    void AnswerTooLarge(const httplib::Request& req, httplib::Response& res) const;

    // Told of every answer about to be sent, as "METHOD target status"; never of a header.
    void SetAccessLog(std::function<void(const std::string&)> log) { m_AccessLog = std::move(log); }
    void LogAnswer(const httplib::Request& req, int status) const;

    // The route for req.method and req.path, with req.matches filled in; nullptr when none.
    const Route* Find(httplib::Request& req) const;

private:
    void Add(const std::string& method, const std::string& pattern, Route route);

    struct PatternRoute {
        std::string method;
        std::regex pattern;
        Route route;
    };
    // Plain paths by (method, path): most requests are found without running an expression.
    std::map<std::pair<std::string, std::string>, Route, std::less<>> m_Exact;
    std::vector<PatternRoute> m_Patterns;
    Handler m_NotFound;
    Handler m_TooLarge;
    std::function<void(const std::string&)> m_AccessLog;
};

}  // namespace hall::server

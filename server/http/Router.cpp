// GCC 12 warns about std::regex's own internals at -O1 (a false positive in <regex>).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "server/http/Router.h"

namespace hall::server {

namespace {

// A single special character makes the path an expression, even a dot: "/a.json" would go to the
// patterns, where the dot matches any character.
bool IsPlainPath(const std::string& pattern) {
    return pattern.find_first_of("()[]{}\\*+?|^$.") == std::string::npos;
}

}  // namespace

void Router::Add(const std::string& method, const std::string& pattern, Route route) {
    if (IsPlainPath(pattern)) {
        // Adding the same method and path again replaces the earlier route, while among patterns
        // the one added first wins.
        m_Exact[{method, pattern}] = std::move(route);
    } else {
        m_Patterns.push_back({method, std::regex(pattern), std::move(route)});
    }
}

const Route* Router::Find(httplib::Request& req) const {
    // Plain paths come before patterns, whatever the order they were added in. The pointer
    // returned leads into the router's own containers, so routes must all be added before requests
    // are looked up.
    if (auto found = m_Exact.find(std::pair{req.method, req.path}); found != m_Exact.end()) {
        return &found->second;
    }
    for (const PatternRoute& candidate : m_Patterns) {
        if (candidate.method == req.method && std::regex_match(req.path, req.matches, candidate.pattern)) {
            return &candidate.route;
        }
    }
    return nullptr;
}

void Router::AnswerNotFound(const httplib::Request& req, httplib::Response& res) const {
    // The status is set first so that the handler can still change it.
    res.status = 404;
    if (m_NotFound) {
        m_NotFound(req, res);
    }
}

void Router::LogAnswer(const httplib::Request& req, int status) const {
    if (m_AccessLog) {
        m_AccessLog(req.method + " " + req.target + " " + std::to_string(status));
    }
}

void Router::AnswerTooLarge(const httplib::Request& req, httplib::Response& res) const {
    res.status = 413;
    if (m_TooLarge) {
        m_TooLarge(req, res);
    }
}

}  // namespace hall::server

#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "server/demo/DemoFamily.h"
#include "support/Deadline.h"

namespace hall::testing {

// The backend as the test sees it, with the demo main user's token: what the host pays through and
// what the screens' records are checked against.
class DemoBackend {
public:
    explicit DemoBackend(std::string url) : m_url(std::move(url)) {}
    nlohmann::json Get(const std::string& path) { return Call(engine::HttpMethod::Get, path); }
    nlohmann::json Post(const std::string& path) { return Call(engine::HttpMethod::Post, path); }
    // The page at path answers 200 (any content).
    bool Reachable(const std::string& path) { return Send(engine::HttpMethod::Get, path).has_value(); }

    // Gift units by item id.
    std::map<int, int> Gifts() {
        std::map<int, int> units;
        const nlohmann::json answer = Get("/game/gift/list");
        for (const auto& kind : answer["result"]) {
            for (const auto& gift : kind["items"]) {
                units[gift["itemId"].get<int>()] += gift["itemNum"].get<int>();
            }
        }
        return units;
    }

private:
    nlohmann::json Call(engine::HttpMethod method, const std::string& path) {
        auto body = Send(method, path);
        return body ? nlohmann::json::parse(body->begin(), body->end(), nullptr, false)
                    : nlohmann::json::object();
    }
    // The body of a successful answer.
    std::optional<std::vector<uint8_t>> Send(engine::HttpMethod method, const std::string& path) {
        engine::HttpRequest request;
        request.Method = method;
        request.Url = m_url + path;
        request.Headers = {{"X-Access-Token", hall::server::kDemoUsers[0].token}};
        std::optional<engine::HttpResponse> answer;
        m_http.Send(std::move(request), [&answer](engine::HttpResponse r) { answer = std::move(r); });
        const auto deadline = DeadlineIn(std::chrono::seconds(10));
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            m_http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!answer || !answer->Succeeded()) {
            return std::nullopt;
        }
        return std::move(answer->Body);
    }

    std::string m_url;
    engine::HttpClient m_http;
};

}  // namespace hall::testing

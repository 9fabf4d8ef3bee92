/*
 * Sends a POST carrying the access token and turns the HTTP response into an EnvelopeAnswer.
 * PostToBackend builds the request and hands it to the client; the client's callback runs the
 * response through ReadEnvelope, so transport errors, bodies that are not JSON and refusals all
 * reach the caller in one shape with `success` false.
 */
#include "app/DevBackendCall.h"

#include <nlohmann/json.hpp>

#include "engine/base/Utf8.h"

namespace hall::app {
namespace {

EnvelopeAnswer ReadEnvelope(const engine::HttpResponse& response) {
    EnvelopeAnswer answer;
    if (!response.Completed()) {
        answer.message = response.ErrorText();
        return answer;
    }
    // Failures come with an envelope too, often under a 4xx status: its message is the one to show.
    auto json = nlohmann::json::parse(engine::DecodeUtf8Lossy(response.Body), nullptr, false);
    // The parse is told not to throw: bad text gives a discarded value, which fails this test just
    // as a JSON array or number does.
    if (!json.is_object()) {
        answer.message = response.Succeeded() ? "the backend's answer is not JSON" : response.ErrorText();
        return answer;
    }
    if (auto it = json.find("message"); it != json.end() && it->is_string()) {
        answer.message = it->get<std::string>();
    }
    if (auto it = json.find("result"); it != json.end() && it->is_string()) {
        answer.result = it->get<std::string>();
    }
    // Both Succeeded() and a JSON true are needed; a missing field or the string "true" counts as
    // failure.
    auto success = json.find("success");
    answer.success =
        response.Succeeded() && success != json.end() && success->is_boolean() && success->get<bool>();
    if (!answer.success && answer.message.empty()) {
        answer.message = response.Succeeded() ? "the backend refused" : response.ErrorText();
    }
    return answer;
}

}  // namespace

engine::HttpClient::RequestId PostToBackend(engine::HttpClient& http, const BackendAccess& access,
                                            const std::string& pathAndQuery, std::string body,
                                            const std::string& contentType,
                                            std::function<void(EnvelopeAnswer)> done) {
    engine::HttpRequest request;
    request.Method = engine::HttpMethod::Post;
    std::string base = access.baseUrl;
    // Paths bring their own leading slash, so base "host//" and path "/dev/pay" join as
    // "host/dev/pay".
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    request.Url = base + pathAndQuery;
    request.Headers.emplace_back("X-Access-Token", access.token);
    if (!contentType.empty()) {
        request.Headers.emplace_back("Content-Type", contentType);
    }
    request.Body = std::move(body);
    // The token must not follow a redirect to whatever host it names.
    request.FollowRedirects = false;
    return http.Send(std::move(request), [done = std::move(done)](engine::HttpResponse response) {
        if (done) {
            done(ReadEnvelope(response));
        }
    });
}

}  // namespace hall::app

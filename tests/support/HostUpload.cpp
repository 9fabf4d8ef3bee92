/*
 * Posts the picture's bytes and blocks the caller, stepping the HTTP client itself until the
 * answer arrives or 20 seconds pass. Every failure, from a timeout to an unexpected reply, becomes
 * an empty optional.
 */
#include "support/HostUpload.h"

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "support/Deadline.h"

namespace hall::testing {

std::optional<std::string> UploadPicture(const std::string& backendUrl, const std::string& token,
                                         const std::string& bytes) {
    engine::HttpClient http;
    engine::HttpRequest request;
    request.Method = engine::HttpMethod::Post;
    request.Url = backendUrl + "/dev/upload";
    request.Headers = {{"X-Access-Token", token}, {"Content-Type", "application/octet-stream"}};
    request.Body = bytes;
    request.FollowRedirects = false;
    std::optional<engine::HttpResponse> answer;
    // The callback fills answer by reference, which is what ends the loop below.
    http.Send(std::move(request), [&answer](engine::HttpResponse response) { answer = std::move(response); });
    const auto deadline = DeadlineIn(std::chrono::seconds(20));
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!answer || !answer->Succeeded()) {
        return std::nullopt;
    }
    const auto reply = nlohmann::json::parse(answer->Body.begin(), answer->Body.end(), nullptr, false);
    // The object check has to come first: bad JSON was parsed to a discarded value, and value()
    // throws on anything but an object.
    if (!reply.is_object() || !reply.value("success", false) || !reply["result"].is_string()) {
        return std::nullopt;
    }
    return reply["result"].get<std::string>();
}

}  // namespace hall::testing

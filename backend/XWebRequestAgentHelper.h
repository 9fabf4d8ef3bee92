#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/WebRequestAgentHelperBase.h"

namespace hall {

// The agent through which the platform's pooled web-request service performs its requests (the
// version check). One request at a time; its end is reported from Update, on the main thread.
class XWebRequestAgentHelper : public engine::WebRequestAgentHelperBase {
public:
    explicit XWebRequestAgentHelper(engine::HttpClient& client) : m_client(client) {}
    ~XWebRequestAgentHelper() override;

    void Request(const std::string& uri, const std::any& userData) override;
    void Request(const std::string& uri, const std::vector<uint8_t>& postData,
                 const std::any& userData) override;
    void Update() override;
    void Reset() override;
    void Dispose() override;

    bool IsDisposed() const { return m_disposed; }

private:
    void Start(engine::HttpRequest request);

    engine::HttpClient& m_client;
    // The request under way, and its response once the client has delivered it.
    std::optional<engine::HttpClient::RequestId> m_request;
    std::optional<engine::HttpResponse> m_response;
    bool m_disposed = false;
};

}  // namespace hall

/*
 * Runs one HTTP request at a time and reports its end by polling. Both Request overloads build a
 * request and hand it to Start, which clears leftovers and sends it; the client's callback only
 * parks the response in m_response, and a later Update passes it to the handlers. Reset drops the
 * work without any report, and Dispose does the same for good.
 */
#include "backend/XWebRequestAgentHelper.h"

#include "engine/base/Utf8.h"
#include "engine/net/WebForm.h"

namespace hall {

XWebRequestAgentHelper::~XWebRequestAgentHelper() {
    Dispose();
}

void XWebRequestAgentHelper::Request(const std::string& uri, const std::any& userData) {
    if (!HandlersAttached() || m_disposed) {
        return;
    }
    engine::HttpRequest request;
    request.Url = uri;
    // The pointer form of any_cast yields null for empty or other user data instead of throwing;
    // such calls go out with the default method and no body.
    if (const auto* formInfo = std::any_cast<engine::WebRequestFormInfo>(&userData)) {
        request.Method = engine::HttpMethod::Post;
        request.Headers = {{"Content-Type", engine::WebForm::kContentType}};
        request.Body = formInfo->Form.Encode();
    }
    Start(std::move(request));
}

void XWebRequestAgentHelper::Request(const std::string& uri, const std::vector<uint8_t>& postData,
                                     const std::any& /*userData*/) {
    if (!HandlersAttached() || m_disposed) {
        return;
    }
    engine::HttpRequest request;
    request.Method = engine::HttpMethod::Post;
    request.Url = uri;
    request.Headers = {{"Content-Type", engine::WebForm::kContentType}};
    request.Body = engine::DecodeUtf8Lossy(postData);
    Start(std::move(request));
}

void XWebRequestAgentHelper::Start(engine::HttpRequest request) {
    Reset();  // one request at a time: a new one replaces whatever was left
    // The callback keeps a bare this, so the request must not outlive the agent; the destructor
    // reaches Cancel through Dispose and Reset.
    m_request = m_client.Send(std::move(request),
                              [this](engine::HttpResponse response) { m_response = std::move(response); });
}

void XWebRequestAgentHelper::Update() {
    if (!m_request || !m_response) {
        return;  // nothing under way, or the body is still arriving
    }
    // The handlers usually Reset this agent; take the outcome out first.
    engine::HttpResponse response = std::move(*m_response);
    // A moved-from optional still counts as filled, hence the explicit reset. Both are cleared
    // before reporting, so a request started by a handler is not wiped afterwards.
    m_response.reset();
    m_request.reset();
    if (response.Succeeded()) {
        ReportComplete(std::move(response.Body));
    } else {
        ReportError(response.ErrorText());
    }
}

void XWebRequestAgentHelper::Reset() {
    if (m_request) {
        m_client.Cancel(*m_request);  // no-op when it already ended
        m_request.reset();
    }
    m_response.reset();
}

void XWebRequestAgentHelper::Dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    Reset();
}

}  // namespace hall

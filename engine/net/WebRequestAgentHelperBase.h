#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/GameEventArgs.h"
#include "engine/net/WebForm.h"

namespace engine {

// What an agent hands its completion handler: the whole response body.
class WebRequestAgentHelperCompleteEventArgs
    : public PooledEventArgs<WebRequestAgentHelperCompleteEventArgs> {
public:
    void Clear() override { Bytes.clear(); }
    const std::vector<uint8_t>& GetWebResponseBytes() const { return Bytes; }
    std::vector<uint8_t> Bytes;
};

// What an agent hands its error handler: the transport's error text.
class WebRequestAgentHelperErrorEventArgs : public PooledEventArgs<WebRequestAgentHelperErrorEventArgs> {
public:
    void Clear() override { ErrorMessage.clear(); }
    std::string ErrorMessage;
};

// The user data of a queued form request: the form for the agent, and the requester's own data,
// which the service hands back in its events.
struct WebRequestFormInfo {
    WebForm Form;
    std::any UserData;
};

// One worker of the pooled web-request service: performs one request at a time and reports its end
// through the two handlers the service attaches before first use.
class WebRequestAgentHelperBase {
public:
    using CompleteHandler = std::function<void(WebRequestAgentHelperCompleteEventArgs& args)>;
    using ErrorHandler = std::function<void(WebRequestAgentHelperErrorEventArgs& args)>;

    virtual ~WebRequestAgentHelperBase() = default;

    void SetCompleteHandler(CompleteHandler handler) { m_complete = std::move(handler); }
    void SetErrorHandler(ErrorHandler handler) { m_error = std::move(handler); }

    // A GET of uri; a POST of the form when userData holds a WebRequestFormInfo.
    virtual void Request(const std::string& uri, const std::any& userData) = 0;
    // A POST of postData as a form body.
    virtual void Request(const std::string& uri, const std::vector<uint8_t>& postData,
                         const std::any& userData) = 0;
    // Once a frame: reports the current request if it has ended.
    virtual void Update() = 0;
    // Lets go of the current request so the agent can take the next.
    virtual void Reset() = 0;
    // Lets go of everything; the agent takes no further request.
    virtual void Dispose() = 0;

protected:
    WebRequestAgentHelperBase() = default;
    WebRequestAgentHelperBase(const WebRequestAgentHelperBase&) = delete;
    WebRequestAgentHelperBase& operator=(const WebRequestAgentHelperBase&) = delete;

    bool HandlersAttached() const { return m_complete && m_error; }
    // Hand a pooled argument object to the handler and return it to its pool afterwards.
    void ReportComplete(std::vector<uint8_t> bytes);
    void ReportError(std::string errorMessage);

private:
    CompleteHandler m_complete;
    ErrorHandler m_error;
};

}  // namespace engine

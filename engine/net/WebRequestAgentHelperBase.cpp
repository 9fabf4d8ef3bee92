/*
 * Lends an agent's result to the attached handler in a pooled object that is released right after
 * the call, handler or not, so a handler must move out or copy what it keeps.
 */
#include "engine/net/WebRequestAgentHelperBase.h"

namespace engine {

void WebRequestAgentHelperBase::ReportComplete(std::vector<uint8_t> bytes) {
    auto* args = WebRequestAgentHelperCompleteEventArgs::Acquire();
    args->Bytes = std::move(bytes);
    if (m_complete) {
        m_complete(*args);
    }
    args->Release();
}

void WebRequestAgentHelperBase::ReportError(std::string errorMessage) {
    auto* args = WebRequestAgentHelperErrorEventArgs::Acquire();
    args->ErrorMessage = std::move(errorMessage);
    if (m_error) {
        m_error(*args);
    }
    args->Release();
}

}  // namespace engine

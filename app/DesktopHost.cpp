#include "app/DesktopHost.h"

#include "app/HostArgs.h"
#include "engine/base/Log.h"

namespace hall::app {

DesktopHost::DesktopHost(engine::HostInbox& inbox, std::string tokenMessage, std::string backendUrl)
    : m_inbox(inbox), m_tokenMessage(std::move(tokenMessage)), m_backendUrl(std::move(backendUrl)) {}

void DesktopHost::Call(const std::string& method, const std::vector<engine::HostValue>& args) {
    if (method == "GetToken") {
        // A real host sends the backend address before the token; so do we.
        if (!m_backendUrl.empty()) {
            m_inbox.Post("USetURLBase", m_backendUrl);
        }
        m_inbox.Post("USetToken", m_tokenMessage);
        return;
    }
    if (method == "CallTocast" && !args.empty()) {
        if (const auto* text = std::get_if<std::string>(&args.front())) {
            engine::Log::Info("toast: " + *text);
            return;
        }
    }
    if (method == "Back") {
        engine::Log::Info("host: the hall view is closed");
        if (m_onBack) {
            m_onBack();
        }
        return;
    }
    engine::Log::Info("host call " + method + " " + HostArgsToText(args));
}

}  // namespace hall::app

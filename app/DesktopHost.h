#pragma once

#include <functional>
#include <string>

#include "engine/host/HostInbox.h"
#include "engine/host/HostTransport.h"

namespace hall::app {

// A stand-in for the native host on a development machine: it answers the token request with the
// configured token message (after the backend address), and shows what a phone would show.
class DesktopHost final : public engine::HostTransport {
public:
    DesktopHost(engine::HostInbox& inbox, std::string tokenMessage, std::string backendUrl);
    void Call(const std::string& method, const std::vector<engine::HostValue>& args) override;

    void SetBackendUrl(std::string url) { m_backendUrl = std::move(url); }
    // What closing the hall view means here: the program ends.
    void SetOnBack(std::function<void()> onBack) { m_onBack = std::move(onBack); }
    const std::string& BackendUrl() const { return m_backendUrl; }

private:
    engine::HostInbox& m_inbox;
    std::string m_tokenMessage;
    std::string m_backendUrl;
    std::function<void()> m_onBack;
};

}  // namespace hall::app

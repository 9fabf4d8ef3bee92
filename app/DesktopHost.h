#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/BrowserLauncher.h"
#include "app/DesktopAlbum.h"
#include "app/DesktopPayment.h"
#include "app/DevBackendCall.h"
#include "engine/host/HostInbox.h"
#include "engine/host/HostTransport.h"

namespace hall::app {

class DesktopHostView;

// A stand-in for the native host on a development machine: it answers the token request with the
// configured token message (after the backend address), shows toasts, progress, the mobile-data
// question and a keyboard box on screen, picks photos from a folder and pays through the reference
// backend after a payment sheet the user confirms or cancels, and opens web pages in the system
// browser.
class DesktopHost final : public engine::HostTransport {
public:
    struct Options {
        std::string tokenMessage;
        std::string backendUrl;
        std::filesystem::path photos;  // empty: no album
        std::string searchPath;        // where xdg-open is looked for
    };

    // The failure texts of a payment the user cancelled, and of one refused without a reason.
    static constexpr const char* kPaymentCancelled = "已取消支付";
    static constexpr const char* kPaymentFailed = "充值失败";

    DesktopHost(engine::HostInbox& inbox, DesktopHostView& view, engine::HttpClient& http, Options options);
    void Call(const std::string& method, const std::vector<engine::HostValue>& args) override;

    void SetBackendUrl(std::string url) { m_access.baseUrl = std::move(url); }
    // What closing the hall view means here: the program ends.
    void SetOnBack(std::function<void()> onBack) { m_onBack = std::move(onBack); }
    const std::string& BackendUrl() const { return m_access.baseUrl; }

private:
    void Pay(int32_t exchangeId);
    void PickPhotos(int count);
    void PostPhotos(const std::vector<std::string>& urls);
    void OpenWebPage(const std::string& url);

    engine::HostInbox& m_inbox;
    DesktopHostView& m_view;
    std::string m_tokenMessage;
    BackendAccess m_access;
    DesktopAlbum m_album;
    DesktopPayment m_payment;
    BrowserLauncher m_browser;
    std::function<void()> m_onBack;
};

}  // namespace hall::app

/*
 * Routes the app's named host calls to the desktop helpers and posts their results to the inbox as
 * host messages. Call picks the branch by method name and reads its arguments by position. Work
 * that ends later, such as a question, a text entry, an upload or a payment, gets a callback that
 * captures this and posts when it is done, so the host has to outlive it. The backend address sits
 * in m_access, which the album holds by reference, so a changed address applies from its next
 * upload on.
 */
#include "app/DesktopHost.h"

#include <nlohmann/json.hpp>

#include "app/DesktopHostView.h"
#include "app/HostArgs.h"
#include "engine/base/Log.h"

namespace hall::app {
namespace {

// A missing argument or one of another type reads as empty text, so a short argument list is no
// error.
std::string TextArg(const std::vector<engine::HostValue>& args, size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string>(&args[index])) {
            return *text;
        }
    }
    return "";
}

// No conversion is made: the text "5" reads as 0, just like a missing argument. For StartAlubm a 0
// ends in the album's notice that no more photos fit; for the keyboard it means no length limit.
int32_t IntArg(const std::vector<engine::HostValue>& args, size_t index) {
    if (index < args.size()) {
        if (const auto* value = std::get_if<int32_t>(&args[index])) {
            return *value;
        }
    }
    return 0;
}

// The access token is the token message's first field.
std::string TokenOf(const std::string& tokenMessage) {
    // "abc,42" gives "abc". Without a comma find returns npos and the whole message is the token.
    return tokenMessage.substr(0, tokenMessage.find(','));
}

}  // namespace

// The members depend on their declaration order: m_tokenMessage must be set before TokenOf reads
// it, and m_access must exist before the album and the payment are given it.
DesktopHost::DesktopHost(engine::HostInbox& inbox, DesktopHostView& view, engine::HttpClient& http,
                         Options options)
    : m_inbox(inbox),
      m_view(view),
      m_tokenMessage(std::move(options.tokenMessage)),
      m_access{std::move(options.backendUrl), TokenOf(m_tokenMessage)},
      m_album(http, m_access, std::move(options.photos),
              [this](const std::string& text) { m_view.ShowToast(text); }),
      m_payment(http, m_access),
      m_browser(options.searchPath) {}

void DesktopHost::Call(const std::string& method, const std::vector<engine::HostValue>& args) {
    if (method == "GetToken") {
        // A real host sends the backend address before the token; so do we.
        if (!m_access.baseUrl.empty()) {
            m_inbox.Post("USetURLBase", m_access.baseUrl);
        }
        m_inbox.Post("USetToken", m_tokenMessage);
    } else if (method == "CallTocast") {
        engine::Log::Info("toast: " + TextArg(args, 0));
        m_view.ShowToast(TextArg(args, 0));
    } else if (method == "Back") {
        engine::Log::Info("host: the hall view is closed");
        if (m_onBack) {
            m_onBack();
        }
    } else if (method == "EnterGame") {
        engine::Log::Info("host: the hall is shown");
        m_view.HideProgress();
    } else if (method == "SetProgressFromUlvar") {
        m_view.SetProgress(TextArg(args, 0), TextArg(args, 1));
    } else if (method == "NetworkFlowTipFromUlvar") {
        // Only agreement posts a message; after a refusal the app hears nothing.
        m_view.AskMobileData(TextArg(args, 0), TextArg(args, 1),
                             [this] { m_inbox.Post("StartUpdateResources", std::string()); });
    } else if (method == "OpenKeyboardWithContentFromUlvar") {
        // Argument 2 is skipped; the length limit is argument 3. A cancelled entry posts nothing.
        m_view.KeyboardBox().Open(TextArg(args, 0), TextArg(args, 1), IntArg(args, 3),
                                  [this](const std::string& text) { m_inbox.Post("UCallContent", text); });
    } else if (method == "StartAlubm") {
        PickPhotos(IntArg(args, 0));
    } else if (method == "StartCamera") {
        // If the upload fails, PostPhotos is not called and the app gets no message; the user sees
        // the album's toast instead.
        m_album.TakePhoto([this](const std::vector<std::string>& urls) { PostPhotos(urls); });
    } else if (method == "RequestPayListFromUlvar") {
        Pay(IntArg(args, 0));
    } else if (method == "OpenWebViewWithContent") {
        OpenWebPage(TextArg(args, 0));
    } else {
        // Sharing and the notices a phone would act on: shown, so a developer sees they happened.
        const std::string text = method + " " + HostArgsToText(args);
        engine::Log::Info("host call " + text);
        m_view.ShowToast(text);
    }
}

void DesktopHost::Pay(int32_t exchangeId) {
    // As a phone's payment sheet: the user confirms or cancels first; either way the app hears back.
    m_view.Ask("确认支付这笔充值？\n（开发环境：由参考后端直接到账）", [this, exchangeId](bool agreed) {
        if (!agreed) {
            m_inbox.Post("UCallPayFail", std::string(kPaymentCancelled));
            return;
        }
        m_payment.Pay(exchangeId, [this](bool success, const std::string& message) {
            if (success) {
                m_inbox.Post("UCallPaySuccess", message);
            } else {
                // The app gets a text to show even when the refusal came without one.
                m_inbox.Post("UCallPayFail", message.empty() ? std::string(kPaymentFailed) : message);
            }
        });
    });
}

void DesktopHost::PickPhotos(int count) {
    m_album.Pick(count, [this](const std::vector<std::string>& urls) { PostPhotos(urls); });
}

void DesktopHost::PostPhotos(const std::vector<std::string>& urls) {
    nlohmann::json message;
    // Two addresses become {"picPaths":["u1","u2"]}.
    message["picPaths"] = urls;
    m_inbox.Post("UCallPhotoPath", message.dump());
}

void DesktopHost::OpenWebPage(const std::string& url) {
    if (m_browser.Open(url)) {
        engine::Log::Info("opened in the browser: " + url);
        return;
    }
    // Open can fail for a proper web address too; then the address itself is shown, so the
    // developer can still open it by hand.
    m_view.ShowToast(BrowserLauncher::IsWebAddress(url) ? "网页：" + url : "无法打开的网址：" + url);
}

}  // namespace hall::app

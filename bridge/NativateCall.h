#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostInbox.h"
#include "engine/host/HostTransport.h"

namespace engine {
class EventBus;
}

namespace hall {

// The host bridge: the one place where calls into the native host and the host's messages cross.
// Calls out are fire-and-forget; the host's answers arrive as messages that become queued events.
class NativateCall {
public:
    // What the visit identity does with the token message; wired by the application so that the
    // bridge does not reach up into the state layer.
    using TokenReceiver = std::function<void(const std::string& message)>;
    // Shows or hides the platform's on-screen debug window.
    using DebuggerSwitch = std::function<void(bool visible)>;

    NativateCall(engine::HostTransport& transport, engine::EventBus& events);

    void SetTokenReceiver(TokenReceiver receiver) { m_tokenReceiver = std::move(receiver); }
    void SetDebuggerSwitch(DebuggerSwitch debuggerSwitch) { m_debuggerSwitch = std::move(debuggerSwitch); }

    // Called once as the application starts: takes the host's activity handle and asks for the token.
    void Start();
    // The host's current activity, where the host has one (JNI); null elsewhere.
    const void* AndroidJavaObject() const { return _jo; }
    void SetActivity(const void* activity) { _jo = activity; }

    // Calls into the host.
    void GetToken();
    void CallTocast(const std::string& str);
    void Back();
    void EnterGame();
    void SetProgress(const std::string& progressTotal, const std::string& descriptionText);
    void NetworkFlowTipFromUlvar(const std::string& size, const std::string& content);
    void StartAlubm(int residueNumber);
    void StartCamera();
    void OpenKeyboardWithContentFromUlvar(const std::string& content, const std::string& hide,
                                          int selectionIndex, int maxNumber);
    void Exchange(int exchangeid);
    void Share(const std::string& groupId, const std::string& stId, const std::string& shareContent,
               const std::string& uName, const std::optional<std::string>& tabletId);
    void OpenWebView(const std::string& webUrl);
    void CreateTabletSuccess();

    // Messages from the host, each with its one string argument.
    void USetToken(const std::string& message);
    void USetURLBase(const std::string& url);
    void UCallPhotoPath(const std::string& message);
    void UCallContent(const std::string& text);
    void UCallSolarAndLunarTime(const std::string& text);
    void UCallStr(const std::string& text);
    void UCallPaySuccess(const std::string& text);
    void UCallPaySuccess();
    void UCallPayFail(const std::string& text);
    void UCallPayFail();
    void UCallShareSuccess(const std::string& text);
    void UCallShareFail(const std::string& text);
    void StartUpdateResources(const std::string& text);
    void USetDebugger(const std::string& text);

    // Dispatches a message by name, as the host addresses it. Returns false for an unknown name.
    bool Receive(const engine::HostInbox::Message& message);
    // Whether the host may send a message of that name.
    static bool IsMessageName(const std::string& name);

    // Development hooks, never called by the system itself; they use the configured test values.
    void TestReceivePath() { UCallPhotoPath(path); }
    void SetURl() { USetURLBase(url); }
    void SetDebugger() { USetDebugger(isOpen); }
    void Des() {}

    std::string path;
    std::string url;
    std::string isOpen = "false";

private:
    void CallHost(const std::string& method, std::vector<engine::HostValue> args = {});

    engine::HostTransport& m_transport;
    engine::EventBus& m_events;
    TokenReceiver m_tokenReceiver;
    DebuggerSwitch m_debuggerSwitch;
    const void* _jo = nullptr;
};

}  // namespace hall

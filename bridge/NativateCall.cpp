/*
 * Carries traffic both ways between the application and the native host. Outgoing methods pack
 * their arguments into host values and leave through CallHost, with no result read back. Incoming
 * messages enter at Receive, which looks the name up in one static table and runs the member found
 * there. That member fires an event, calls a wired callback, replaces the shared base address or
 * does nothing. The callbacks have to be wired before their messages arrive, because a message
 * that finds none is dropped.
 */
#include "bridge/NativateCall.h"

#include <map>
#include <nlohmann/json.hpp>

#include "bridge/BridgeEvents.h"
#include "core/Const.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/events/EventBus.h"

namespace hall {
namespace {

const char* const kShareTitle = "岚溪谱·澜思阁";
// Stands in as the message when a payment failure arrives without a text of its own.
const char* const kPayFailedDefault = "充值失败";

}  // namespace

NativateCall::NativateCall(engine::HostTransport& transport, engine::EventBus& events)
    : m_transport(transport), m_events(events) {}

void NativateCall::Start() {
    GetToken();
}

// The single exit to the transport. The method string is the name the host knows, which can differ
// from the C++ name: Exchange sends "RequestPayListFromUlvar". Renaming a member is free, but
// changing its string breaks the call.
void NativateCall::CallHost(const std::string& method, std::vector<engine::HostValue> args) {
    m_transport.Call(method, args);
}

void NativateCall::GetToken() {
    CallHost("GetToken");
}
void NativateCall::CallTocast(const std::string& str) {
    CallHost("CallTocast", {str});
}
void NativateCall::Back() {
    CallHost("Back");
}
void NativateCall::EnterGame() {
    CallHost("EnterGame");
}

void NativateCall::SetProgress(const std::string& progressTotal, const std::string& descriptionText) {
    CallHost("SetProgressFromUlvar", {progressTotal, descriptionText});
}

void NativateCall::NetworkFlowTipFromUlvar(const std::string& size, const std::string& content) {
    CallHost("NetworkFlowTipFromUlvar", {size, content});
}

void NativateCall::StartAlubm(int residueNumber) {
    // The cast fixes the value at 32 bits, whatever the width of int.
    CallHost("StartAlubm", {static_cast<int32_t>(residueNumber)});
}
void NativateCall::StartCamera() {
    CallHost("StartCamera");
}

void NativateCall::OpenKeyboardWithContentFromUlvar(const std::string& content, const std::string& hide,
                                                    int selectionIndex, int maxNumber) {
    CallHost("OpenKeyboardWithContentFromUlvar",
             {content, hide, static_cast<int32_t>(selectionIndex), static_cast<int32_t>(maxNumber)});
}

void NativateCall::Exchange(int exchangeid) {
    CallHost("RequestPayListFromUlvar", {static_cast<int32_t>(exchangeid)});
}

void NativateCall::Share(const std::string& groupId, const std::string& stId, const std::string& shareContent,
                         const std::string& uName, const std::optional<std::string>& tabletId) {
    // An absent tablet id still travels as an empty value, so the argument count stays at seven.
    // An id that is present but empty is sent as an empty string instead.
    engine::HostValue tablet = std::monostate{};
    if (tabletId) {
        tablet = *tabletId;
    }
    // The values are told apart by position alone, so their order is part of the contract with the
    // host.
    CallHost("RequestShareFromUlvar",
             {groupId, stId, std::string(kShareTitle), shareContent, uName, true, tablet});
}

void NativateCall::OpenWebView(const std::string& webUrl) {
    CallHost("OpenWebViewWithContent", {webUrl});
}
void NativateCall::CreateTabletSuccess() {
    CallHost("CreateTabletSuccessFromUlvar");
}

void NativateCall::USetToken(const std::string& message) {
    if (m_tokenReceiver) {
        m_tokenReceiver(message);
    }
}

void NativateCall::USetURLBase(const std::string& baseUrl) {
    // Stored exactly as received, and shared by the whole process: code that reads URL_BASE
    // afterwards sees the new address.
    Const::URL_BASE = baseUrl;
}

// Accepts a message as a whole or not at all. {"picPaths":["a","b"]} fires one event with two
// paths, ["a",5] in the same place fires none, and an empty array fires an event with no paths.
void NativateCall::UCallPhotoPath(const std::string& message) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that the next check catches.
    auto root = nlohmann::json::parse(message, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Warning("photo message is not a JSON object; ignored");
        return;
    }
    auto it = root.find("picPaths");
    if (it == root.end() || !it->is_array()) {
        engine::Log::Warning("photo message has no picPaths; ignored");
        return;
    }
    std::vector<std::string> paths;
    for (const auto& entry : *it) {
        if (!entry.is_string()) {
            engine::Log::Warning("photo message has a picture address that is not text; ignored");
            return;
        }
        paths.push_back(entry.get<std::string>());
    }
    m_events.Fire(this, NativateCallPhotoEventArgs::Create(std::move(paths)));
}

void NativateCall::UCallContent(const std::string& text) {
    m_events.Fire(this, GetAInputeContentEventArgs::Create(text));
}

// Empty handlers keep their names in the table, so Receive accepts these messages instead of
// warning about an unknown name.
void NativateCall::UCallSolarAndLunarTime(const std::string&) {}
void NativateCall::UCallStr(const std::string&) {}

// The text is dropped, so both success forms fire the same event with an empty message.
void NativateCall::UCallPaySuccess(const std::string&) {
    UCallPaySuccess();
}
void NativateCall::UCallPaySuccess() {
    m_events.Fire(this, ExchangeEventArgs::Create(true, std::string()));
}
// Passes the text on unchanged, even when it is empty; the default wording comes only from the
// form without an argument.
void NativateCall::UCallPayFail(const std::string& text) {
    m_events.Fire(this, ExchangeEventArgs::Create(false, text));
}
void NativateCall::UCallPayFail() {
    UCallPayFail(kPayFailedDefault);
}

void NativateCall::UCallShareSuccess(const std::string&) {}
void NativateCall::UCallShareFail(const std::string&) {}

// Receiving the message is itself the consent: the event's flag is true whatever the text says.
void NativateCall::StartUpdateResources(const std::string& text) {
    m_events.Fire(this, StartUpdateResourcesArgs::Create(true, text));
}

void NativateCall::USetDebugger(const std::string& text) {
    auto visible = engine::ParseBool(text);
    // Tests whether a value was parsed, not what it is. "false" therefore still reaches the switch
    // and hides the window, while text that does not parse changes nothing.
    if (visible && m_debuggerSwitch) {
        m_debuggerSwitch(*visible);
    }
}

namespace {

using WithText = void (NativateCall::*)(const std::string&);

// Every message the host may send, by its name, with the one text it carries.
const std::map<std::string, WithText>& MessageHandlers() {
    // Built once, on first use. The WithText type also selects the one-string overloads of
    // UCallPaySuccess and UCallPayFail, which would otherwise be ambiguous.
    static const std::map<std::string, WithText> handlers = {
        {"USetToken", &NativateCall::USetToken},
        {"USetURLBase", &NativateCall::USetURLBase},
        {"UCallPhotoPath", &NativateCall::UCallPhotoPath},
        {"UCallContent", &NativateCall::UCallContent},
        {"UCallSolarAndLunarTime", &NativateCall::UCallSolarAndLunarTime},
        {"UCallStr", &NativateCall::UCallStr},
        {"UCallPaySuccess", &NativateCall::UCallPaySuccess},
        {"UCallPayFail", &NativateCall::UCallPayFail},
        {"UCallShareSuccess", &NativateCall::UCallShareSuccess},
        {"UCallShareFail", &NativateCall::UCallShareFail},
        {"StartUpdateResources", &NativateCall::StartUpdateResources},
        {"USetDebugger", &NativateCall::USetDebugger},
    };
    return handlers;
}

}  // namespace

bool NativateCall::IsMessageName(const std::string& name) {
    // Asks the same table that Receive dispatches from, so the two cannot disagree about a name.
    return MessageHandlers().count(name) > 0;
}

bool NativateCall::Receive(const engine::HostInbox::Message& message) {
    const auto& handlers = MessageHandlers();
    // The two payment answers have a no-argument form of their own.
    if (!message.argument) {
        if (message.name == "UCallPaySuccess") {
            UCallPaySuccess();
            return true;
        }
        // Has to come before the table lookup, which would pass an empty string and lose the
        // default failure text.
        if (message.name == "UCallPayFail") {
            UCallPayFail();
            return true;
        }
    }
    // Other messages without an argument run with an empty string: UCallContent then fires an
    // event with empty content, while UCallPhotoPath fails to parse it and only warns.
    auto it = handlers.find(message.name);
    if (it == handlers.end()) {
        engine::Log::Warning("host message " + message.name + " is unknown; ignored");
        return false;
    }
    (this->*(it->second))(message.argument.value_or(std::string()));
    // True means that the name was known, not that the handler could use the text.
    return true;
}

}  // namespace hall

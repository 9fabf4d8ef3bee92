// What the host sends: a message name with one text, delivered to the bridge, and the token
// message the state reads its five fields from.
#include <array>
#include <string>

#include "bridge/NativateCall.h"
#include "engine/base/Log.h"
#include "engine/events/EventBus.h"
#include "engine/host/HostTransport.h"
#include "fuzz/FuzzInput.h"
#include "state/UserInfoCompoent.h"

namespace {

// The host is not under test: calls out of the bridge go nowhere.
class SilentHost final : public engine::HostTransport {
public:
    void Call(const std::string&, const std::vector<engine::HostValue>&) override {}
};

constexpr std::array kNames = {"USetToken",
                               "USetURLBase",
                               "UCallPhotoPath",
                               "UCallContent",
                               "UCallSolarAndLunarTime",
                               "UCallStr",
                               "UCallPaySuccess",
                               "UCallPayFail",
                               "UCallShareSuccess",
                               "UCallShareFail",
                               "StartUpdateResources",
                               "USetDebugger",
                               "NoSuchMessage"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    const std::string argument(fuzz::Text(data + 1, size - 1));
    hall::UserInfoCompoent user;
    user.SetToken(argument);
    fuzz::Check(user.canIn, "a token message did not let the visit in");

    SilentHost host;
    engine::EventBus events;
    hall::NativateCall bridge{host, events};
    bridge.SetTokenReceiver([](const std::string&) {});
    const char* name = kNames[data[0] % kNames.size()];
    (void)bridge.Receive({name, argument});
    (void)bridge.Receive({name, std::nullopt});
    events.Update();
    return 0;
}

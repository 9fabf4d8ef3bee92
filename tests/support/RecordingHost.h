#pragma once

#include <string>
#include <vector>

#include "engine/host/HostTransport.h"

namespace hall::testing {

// A host that remembers every call, for tests of what crosses the bridge.
class RecordingHost final : public engine::HostTransport {
public:
    struct Recorded {
        std::string method;
        std::vector<engine::HostValue> args;
    };
    void Call(const std::string& method, const std::vector<engine::HostValue>& args) override {
        calls.push_back({method, args});
    }
    std::vector<Recorded> calls;
};

}  // namespace hall::testing

#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One argument of a host call, boxed as the host's string, 32-bit integer or boolean.
// monostate is a null string.
using HostValue = std::variant<std::monostate, std::string, int32_t, bool>;

// Calls into the native host, by method name. Fire-and-forget: answers come back as messages.
class HostTransport {
public:
    virtual ~HostTransport() = default;
    virtual void Call(const std::string& method, const std::vector<HostValue>& args) = 0;
};

// Off Android, with no host named: every call does nothing and no answer ever comes.
class NullHostTransport final : public HostTransport {
public:
    void Call(const std::string&, const std::vector<HostValue>&) override {}
};

}  // namespace engine

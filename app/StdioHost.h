#pragma once

#include "app/JsonLineWriter.h"
#include "engine/host/HostTransport.h"

namespace hall::app {

// The automation channel's host: every call goes out as {"host": method, "args": [...]}.
class StdioHost final : public engine::HostTransport {
public:
    explicit StdioHost(JsonLineWriter& writer) : m_writer(writer) {}
    void Call(const std::string& method, const std::vector<engine::HostValue>& args) override;

private:
    JsonLineWriter& m_writer;
};

}  // namespace hall::app

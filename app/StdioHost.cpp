/*
 * Turns a host call into one JSON object, method first and arguments second, written through the
 * borrowed writer.
 */
#include "app/StdioHost.h"

#include "app/HostArgs.h"

namespace hall::app {

void StdioHost::Call(const std::string& method, const std::vector<engine::HostValue>& args) {
    nlohmann::ordered_json line;
    line["host"] = method;
    line["args"] = HostArgsToJson(args);
    m_writer.Write(line);
}

}  // namespace hall::app

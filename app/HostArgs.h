#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/host/HostTransport.h"

namespace hall::app {

// A host call's arguments as JSON: strings, integers, booleans, null for a null string.
nlohmann::ordered_json HostArgsToJson(const std::vector<engine::HostValue>& args);
// The same arguments as a short readable text for logs and on-screen notes.
std::string HostArgsToText(const std::vector<engine::HostValue>& args);

}  // namespace hall::app

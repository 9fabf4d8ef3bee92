/*
 * Maps the host's message, an object whose picPaths key holds a list of strings, onto a struct.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "backend/records/JsonMapping.h"

namespace hall {

// The host's photo message.
struct GetAPhoto {
    std::vector<std::string> picPaths;

    static constexpr auto Fields() { return std::tuple{JsonField{"picPaths", &GetAPhoto::picPaths}}; }
};

}  // namespace hall

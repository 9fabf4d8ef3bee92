#pragma once

#include <string_view>

namespace engine {

// The unqualified name of a type ("Text" for engine::Text), for log lines and registries.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    const auto start = name.find("T = ") + 4;
    auto end = name.find_first_of(";]", start);
    name = name.substr(start, end - start);
    const auto colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

}  // namespace engine

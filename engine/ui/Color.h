#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    bool operator==(const Color&) const = default;
    // "#rrggbb" or "#rrggbbaa"; nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
};

}  // namespace engine

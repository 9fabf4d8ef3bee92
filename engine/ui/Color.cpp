/*
 * Parses hex colors by hand, giving nothing rather than a partial result when a character or the
 * length is wrong.
 */
#include "engine/ui/Color.h"

#include <cctype>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return std::nullopt;
    }
    // Alpha stays 1 when only six digits are given.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[j])));
            value *= 16;
            if (c >= '0' && c <= '9') {
                value += c - '0';
            } else if (c >= 'a' && c <= 'f') {
                value += c - 'a' + 10;
            } else {
                return std::nullopt;
            }
        }
        // "80" gives 8 * 16 + 0 = 128, so about 0.502.
        parts[k] = value / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine

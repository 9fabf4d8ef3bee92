#include "engine/data/Utf8.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

bool InRange(uint8_t byte, uint8_t low, uint8_t high) {
    return byte >= low && byte <= high;
}

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t b = s[i];
        if (b < 0x80) {
            // Runs of ASCII (names, asset keys) go eight bytes at a time.
            ++i;
            uint64_t word = 0;
            while (n - i >= sizeof word) {
                std::memcpy(&word, s + i, sizeof word);
                if ((word & 0x8080808080808080ull) != 0) {
                    break;
                }
                i += sizeof word;
            }
            continue;
        }
        if (b >= 0xE0 && b <= 0xEF) {
            // Three bytes: most CJK text, so checked first and in one test: the lead's low four
            // bits with the second byte's 0x20 bit tell the overlong forms (E0 below A0) and the
            // surrogates (ED from A0) apart from everything else.
            if (n - i < 3 || !IsContinuation(s[i + 1]) || !IsContinuation(s[i + 2])) {
                return false;
            }
            const unsigned key = (b & 0x0Fu) | ((s[i + 1] & 0x20u) << 8);
            if (key == 0x0000 || key == 0x200D) {
                return false;
            }
            i += 3;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (n - i < 2 || !IsContinuation(s[i + 1])) {
                return false;
            }
            i += 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (n - i < 4) {
                return false;
            }
            const uint8_t low = b == 0xF0 ? 0x90 : 0x80;
            const uint8_t high = b == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
            if (!InRange(s[i + 1], low, high) || !IsContinuation(s[i + 2]) || !IsContinuation(s[i + 3])) {
                return false;
            }
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace engine

#include "engine/base/Utf8.h"

namespace engine {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool IsContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Length of the well-formed sequence at the start of bytes, or 0 (after the rules of Unicode's
// table of well-formed byte sequences: no overlong forms, no surrogates, nothing past U+10FFFF).
size_t SequenceLength(std::span<const uint8_t> bytes) {
    const uint8_t lead = bytes[0];
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || bytes[1] < low || bytes[1] > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(bytes[i])) {
            return 0;
        }
    }
    return length;
}

// How many bytes one replacement character stands for: the lead and the continuation bytes that
// could still have belonged to it.
size_t IllFormedLength(std::span<const uint8_t> bytes) {
    size_t i = 1;
    while (i < bytes.size() && i < 4 && IsContinuation(bytes[i]) && bytes[0] >= 0xC2 && bytes[0] <= 0xF4) {
        const uint8_t lead = bytes[0];
        if (i == 1 && ((lead == 0xE0 && bytes[1] < 0xA0) || (lead == 0xED && bytes[1] > 0x9F) ||
                       (lead == 0xF0 && bytes[1] < 0x90) || (lead == 0xF4 && bytes[1] > 0x8F))) {
            break;
        }
        ++i;
    }
    return i;
}

}  // namespace

std::string DecodeUtf8Lossy(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        // Answers are mostly ASCII: copy such runs whole.
        size_t run = i;
        while (run < bytes.size() && bytes[run] < 0x80) {
            ++run;
        }
        if (run > i) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), run - i);
            i = run;
            continue;
        }
        const auto rest = bytes.subspan(i);
        const size_t length = SequenceLength(rest);
        if (length > 0) {
            out.append(reinterpret_cast<const char*>(rest.data()), length);
            i += length;
        } else {
            out += kReplacement;
            i += IllFormedLength(rest);
        }
    }
    return out;
}

}  // namespace engine

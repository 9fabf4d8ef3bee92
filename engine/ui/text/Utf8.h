#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One decoded code point and the byte range it came from.
struct Utf8CodePoint {
    char32_t code = 0;
    size_t offset = 0;  // byte offset of its first byte in the input
    size_t length = 0;  // bytes it used
};

// The code point starting at byte `offset`. Malformed or truncated sequences, overlong forms and
// surrogates decode to U+FFFD one byte at a time, so outside text can never derail the decoder.
Utf8CodePoint DecodeUtf8At(std::string_view text, size_t offset);

// Appends the UTF-8 encoding of `code` (U+FFFD for values that are not scalar values).
void AppendUtf8(std::string& out, char32_t code);

}  // namespace engine

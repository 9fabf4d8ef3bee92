#pragma once

#include <string>
#include <string_view>

namespace engine {

// Conversions for hosts that speak UTF-16 (Java). Ill-formed input on either side (a lone
// surrogate, a broken UTF-8 sequence) becomes U+FFFD; nothing else changes.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace engine

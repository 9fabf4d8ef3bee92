#pragma once

#include <string_view>

namespace engine {

// True when bytes form well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
// Table text ends up in the text renderer, so broken sequences are refused at load time.
bool IsValidUtf8(std::string_view bytes);

}  // namespace engine

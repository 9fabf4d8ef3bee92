#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte but the unreserved ones (letters, digits, "-._~"), so the text is
// safe as a query value or a form field whatever the user typed.
std::string UrlEncode(std::string_view text);

}  // namespace engine

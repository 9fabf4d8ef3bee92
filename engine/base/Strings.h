#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Removes ASCII white space at both ends.
std::string_view Trim(std::string_view text);
std::string ToLowerAscii(std::string_view text);
// "true" or "false" in any letter case, blanks around allowed; anything else is no boolean.
std::optional<bool> ParseBool(std::string_view text);
// Splits at every separator, keeping empty fields ("a,,b" gives three).
std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace engine

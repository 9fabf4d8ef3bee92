#pragma once

#include <string>

namespace hall {

// A name written top to bottom: each character (a Unicode code point, so a family name outside the
// Basic Multilingual Plane stays whole) followed by a line break.
std::string VerticalName(const std::string& name);

}  // namespace hall

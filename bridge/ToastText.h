#pragma once

#include <string>

namespace hall {

// Shows a text as the host's short toast, through the registry's bridge.
void ToastText(const std::string& text);

}  // namespace hall

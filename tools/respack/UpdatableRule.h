#pragma once

#include <string_view>

namespace respack {

// Which content files the backend serves for download. Everything below Assets/GameMain/ is
// downloadable except what start-up needs before any download can happen: the data tables, the
// fonts and the build information (Configs/, and BuildInfo.txt wherever it lies). Files outside
// Assets/GameMain/ are not resources.
bool IsUpdatableResource(std::string_view name);

// The rule in words, for --help.
std::string_view UpdatableRuleText();

}  // namespace respack

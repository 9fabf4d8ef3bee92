#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/records/StartupRecords.h"

namespace hall {

enum class RuntimePlatform { MacOS, Windows, Linux, IOS, Android, Other };

// The platform this build runs on.
RuntimePlatform CurrentPlatform();

// The resource platform name asked of the backend. Desktop builds (Windows, and Linux like it)
// ask for the Android resources, which are built once for every device. Nothing for a platform
// that has no resources.
std::optional<std::string> GetPlatformPath(RuntimePlatform platform);
std::string GetPlatformPath();

// The version folder: latestGameVersion with "." turned into "_", then "_" and the resource version.
std::string GetVersion(const VersionInfo& info);

}  // namespace hall

/*
 * Turns the platform the build was compiled for into the name of a resource set, and version
 * information into a folder name. The GetPlatformPath without a parameter feeds CurrentPlatform
 * into the overload, so the mapping lives in one switch.
 */
#include "procedures/StartupPlatform.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace hall {

// Android is tested first because its compilers define __linux__ as well; in the other order an
// Android build would report Linux.
RuntimePlatform CurrentPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::MacOS;
#elif defined(_WIN32)
    return RuntimePlatform::Windows;
#elif defined(__linux__)
    return RuntimePlatform::Linux;
#else
    return RuntimePlatform::Other;
#endif
}

std::optional<std::string> GetPlatformPath(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::MacOS:
            return "MacOS";
        case RuntimePlatform::Windows:
        case RuntimePlatform::Linux:
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IOS:
            return "IOS";
        case RuntimePlatform::Other:
            break;
    }
    return std::nullopt;
}

std::string GetPlatformPath() {
    auto name = GetPlatformPath(CurrentPlatform());
    if (!name) {
        engine::Log::Error("Platform 'Other' is not supported.");
        // Callers get an empty name here, not a failure.
        return {};
    }
    return *name;
}

// Game version "1.2.3" with resource version 45 gives "1_2_3_45".
std::string GetVersion(const VersionInfo& info) {
    std::string version = info.latestGameVersion;
    std::replace(version.begin(), version.end(), '.', '_');
    return version + "_" + std::to_string(info.internalResourceVersion);
}

}  // namespace hall

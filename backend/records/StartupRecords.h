#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "backend/records/Envelope.h"

namespace hall {

// The build information shipped with the application; decoded at start.
struct BuildInfo {
    std::string GameVersion;
    int32_t InternalGameVersion = 0;
    std::string CheckVersionUrl;
    std::string WindowsAppUrl;
    std::string MacOSAppUrl;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;

    static constexpr auto Fields() {
        return std::tuple{Field{"GameVersion", &BuildInfo::GameVersion},
                          Field{"InternalGameVersion", &BuildInfo::InternalGameVersion},
                          Field{"CheckVersionUrl", &BuildInfo::CheckVersionUrl},
                          Field{"WindowsAppUrl", &BuildInfo::WindowsAppUrl},
                          Field{"MacOSAppUrl", &BuildInfo::MacOSAppUrl},
                          Field{"IOSAppUrl", &BuildInfo::IOSAppUrl},
                          Field{"AndroidAppUrl", &BuildInfo::AndroidAppUrl}};
    }
};

struct VersionInfo {
    std::string id;
    std::string latestGameVersion;
    int32_t internalGameVersion = 0;
    int32_t internalResourceVersion = 0;
    // {0} = version directory, {1} = platform name.
    std::string updatePrefixUri;
    int32_t versionListLength = 0;
    int32_t versionListHashCode = 0;
    int32_t versionListCompressedLength = 0;
    int32_t versionListCompressedHashCode = 0;
    std::string createTime;
    std::string platform;

    static constexpr auto Fields() {
        return std::tuple{Field{"id", &VersionInfo::id},
                          Field{"latestGameVersion", &VersionInfo::latestGameVersion},
                          Field{"internalGameVersion", &VersionInfo::internalGameVersion},
                          Field{"internalResourceVersion", &VersionInfo::internalResourceVersion},
                          Field{"updatePrefixUri", &VersionInfo::updatePrefixUri},
                          Field{"versionListLength", &VersionInfo::versionListLength},
                          Field{"versionListHashCode", &VersionInfo::versionListHashCode},
                          Field{"versionListCompressedLength", &VersionInfo::versionListCompressedLength},
                          Field{"versionListCompressedHashCode", &VersionInfo::versionListCompressedHashCode},
                          Field{"createTime", &VersionInfo::createTime},
                          Field{"platform", &VersionInfo::platform}};
    }
};

using VersionInfoRoot = BaseTArgs<VersionInfo>;

}  // namespace hall

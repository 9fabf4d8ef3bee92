/*
 * Maps two startup records to JSON by listing each field once as key and member: the build
 * information as a bare object, and the version information also wrapped in BaseTArgs. Decoding
 * fills fields by key and leaves those without a value at the initial 0 or empty text, so a
 * successful decode does not prove that any key was present.
 */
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

    // Keys are compared letter for letter, so these capitals matter: gameVersion would be passed
    // over as unknown and GameVersion would stay empty.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"GameVersion", &BuildInfo::GameVersion},
                          JsonField{"InternalGameVersion", &BuildInfo::InternalGameVersion},
                          JsonField{"CheckVersionUrl", &BuildInfo::CheckVersionUrl},
                          JsonField{"WindowsAppUrl", &BuildInfo::WindowsAppUrl},
                          JsonField{"MacOSAppUrl", &BuildInfo::MacOSAppUrl},
                          JsonField{"IOSAppUrl", &BuildInfo::IOSAppUrl},
                          JsonField{"AndroidAppUrl", &BuildInfo::AndroidAppUrl}};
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
    // Signed 32 bits, so a negative hash is read, while one written as unsigned, such as
    // 4294967295, fails the whole decode.
    int32_t versionListHashCode = 0;
    int32_t versionListCompressedLength = 0;
    int32_t versionListCompressedHashCode = 0;
    std::string createTime;
    std::string platform;

    // The order here is the order ToJson writes; decoding goes by key and does not depend on it.
    static constexpr auto Fields() {
        return std::tuple{
            JsonField{"id", &VersionInfo::id},
            JsonField{"latestGameVersion", &VersionInfo::latestGameVersion},
            JsonField{"internalGameVersion", &VersionInfo::internalGameVersion},
            JsonField{"internalResourceVersion", &VersionInfo::internalResourceVersion},
            JsonField{"updatePrefixUri", &VersionInfo::updatePrefixUri},
            JsonField{"versionListLength", &VersionInfo::versionListLength},
            JsonField{"versionListHashCode", &VersionInfo::versionListHashCode},
            JsonField{"versionListCompressedLength", &VersionInfo::versionListCompressedLength},
            JsonField{"versionListCompressedHashCode", &VersionInfo::versionListCompressedHashCode},
            JsonField{"createTime", &VersionInfo::createTime},
            JsonField{"platform", &VersionInfo::platform}};
    }
};

using VersionInfoRoot = BaseTArgs<VersionInfo>;

}  // namespace hall

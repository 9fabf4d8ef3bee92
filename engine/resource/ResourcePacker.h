#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resource/VersionList.h"

namespace engine {

struct ResourcePackOptions {
    std::filesystem::path ContentDir;
    std::filesystem::path OutDir;
    std::string Platform;     // "Android", "IOS", "MacOS"
    std::string GameVersion;  // dotted, "0.4"
    int32_t ResourceVersion = 0;
    // Which resource names (paths below ContentDir) are downloadable; the rest ships only.
    std::function<bool(std::string_view name)> IsUpdatable;
    // Where to write the list of the same resources as the content folder ships them, if at all.
    std::optional<std::filesystem::path> ShippedListPath;
};

struct ResourcePackResult {
    VersionList List;
    VersionListInfo Info;
    std::string VersionDir;
};

// "0.4" and 12 give "0_4_12": the folder a resource version is served from.
std::string ResourceVersionDir(std::string_view gameVersion, int32_t resourceVersion);

// Builds what the backend serves for one resource version:
//   OutDir/<Platform>/<VersionDir>/GameResourceVersion.json   the version list, compressed
//   OutDir/<Platform>/<VersionDir>/<resource name>            each resource, compressed
//   OutDir/version.json                                      the version record's figures
// version.json is written last, so it never names a version whose files are not all there.
// Returns an error text on failure.
std::optional<std::string> PackResources(const ResourcePackOptions& options,
                                         ResourcePackResult* result = nullptr);

}  // namespace engine

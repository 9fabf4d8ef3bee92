#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// How start-up finds its resources.
enum class ResourceMode {
    Editor,     // read straight from the content folder; nothing is checked or downloaded
    Package,    // everything ships with the application and is initialised once
    Updatable,  // a read-only shipped area plus a read-write area filled from the backend
};

std::optional<ResourceMode> ParseResourceMode(std::string_view text);  // "editor", "package", "updatable"
std::string_view ResourceModeName(ResourceMode mode);

// The two places resources live. Resource names are paths below a content root.
struct ResourceAreas {
    std::filesystem::path ReadOnlyPath;   // the shipped content folder
    std::filesystem::path ReadWritePath;  // below the user's data folder

    // The downloaded version list, as installed in the read-write area.
    static constexpr std::string_view VersionListFileName = "GameResourceVersion.json";
    // What an area holds: shipped with the content folder, or kept by the read-write area.
    static constexpr std::string_view ResourceListFileName = "GameResourceList.json";

    std::filesystem::path ShippedListPath() const { return ReadOnlyPath / ResourceListFileName; }
    std::filesystem::path VersionListPath() const { return ReadWritePath / VersionListFileName; }
    std::filesystem::path ReadWriteListPath() const { return ReadWritePath / ResourceListFileName; }
    // Downloaded files sit in their own folder so no resource name can meet the list files.
    std::filesystem::path ReadWriteContentPath() const { return ReadWritePath / "Content"; }

    // Where assets are looked up, first match wins: downloaded files shadow shipped ones.
    std::vector<std::filesystem::path> ContentRoots(ResourceMode mode) const;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One downloadable resource: its name is its path below a resource area ("Assets/GameMain/...").
struct VersionListResource {
    std::string Name;
    int64_t Length = 0;
    int32_t HashCode = 0;
    int64_t CompressedLength = 0;
    int32_t CompressedHashCode = 0;

    bool SameContentAs(const VersionListResource& other) const {
        return Length == other.Length && HashCode == other.HashCode;
    }
};

// What the version record says of the version list file it points to.
struct VersionListInfo {
    int32_t Length = 0;
    int32_t HashCode = 0;
    int32_t CompressedLength = 0;
    int32_t CompressedHashCode = 0;
};

// A list of resources at one resource version, stored as JSON. The same shape serves the
// downloaded version list, the list shipped with the application and the list of what the
// read-write area holds.
struct VersionList {
    std::string ApplicableGameVersion;
    int32_t InternalResourceVersion = 0;
    std::vector<VersionListResource> Resources;  // sorted by name, names unique

    const VersionListResource* Find(std::string_view name) const;
    // Inserts or replaces the entry of that name, keeping the order.
    void Put(VersionListResource resource);
    void Remove(std::string_view name);

    std::string ToJson() const;
    // Refuses the whole list when anything in it is malformed, including a resource name that
    // would leave the resource area: such a list is broken or hostile, and none of it is used.
    static std::optional<VersionList> Parse(std::string_view text, std::string* error = nullptr);
    // Nothing when the file is absent; a damaged file is logged and also gives nothing.
    static std::optional<VersionList> Load(const std::filesystem::path& path);
};

// A name stays inside its area: relative, "/"-separated, no empty, "." or ".." segment, no
// backslash, drive colon or control character.
bool IsSafeResourceName(std::string_view name);

// The file of a resource below root; nothing for an unsafe name.
std::optional<std::filesystem::path> ResourcePathIn(const std::filesystem::path& root, std::string_view name);

// The address of a file below the download prefix, each name segment percent-encoded.
std::string ResourceDownloadUri(std::string_view prefix, std::string_view name);

}  // namespace engine

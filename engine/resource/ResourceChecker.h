#pragma once

#include <cstdint>
#include <vector>

#include "engine/resource/ResourceModes.h"
#include "engine/resource/VersionList.h"

namespace engine {

struct ResourceCheckResult {
    // Files found whole in the read-write area that its list did not record (a crash between
    // writing a file and writing the list): taken into the list instead of downloaded again.
    int32_t MovedCount = 0;
    // Files deleted from the read-write area: no longer listed, damaged, outdated, or superseded by
    // the shipped copy.
    int32_t RemovedCount = 0;
    int32_t UpdateCount = 0;
    int64_t UpdateTotalLength = 0;
    int64_t UpdateTotalCompressedLength = 0;
    std::vector<VersionListResource> ToUpdate;  // by name
};

// Compares what the device holds (the shipped list and the read-write area) with the version list.
// A read-write file counts only when its bytes match the version list now, so a file damaged on
// disk is found and fetched again. The read-write area is tidied and its list rewritten to what
// was found valid.
class ResourceChecker {
public:
    explicit ResourceChecker(ResourceAreas areas) : m_areas(std::move(areas)) {}

    ResourceCheckResult Check(const VersionList& versionList) const;

private:
    ResourceAreas m_areas;
};

// Whether the file holds exactly the resource's bytes (length, then hash).
bool FileMatchesResource(const std::filesystem::path& path, const VersionListResource& resource);

}  // namespace engine

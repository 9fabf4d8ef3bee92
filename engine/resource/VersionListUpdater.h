#pragma once

#include <functional>
#include <string>

#include "engine/resource/DownloadManager.h"
#include "engine/resource/ResourceModes.h"
#include "engine/resource/VersionList.h"

namespace engine {

// Downloads the version list named by the version record, checks it against the record's lengths
// and hashes, and installs it in the read-write area in one piece. A list that fails any check,
// or names a resource outside the resource area, is not installed.
class VersionListUpdater {
public:
    using SuccessCallback =
        std::function<void(const std::string& downloadPath, const std::string& downloadUri)>;
    using FailureCallback =
        std::function<void(const std::string& downloadUri, const std::string& errorMessage)>;

    VersionListUpdater(ResourceAreas areas, DownloadManager& downloads)
        : m_areas(std::move(areas)), m_downloads(downloads) {}

    // Returns false (and calls nothing) while an earlier update still runs.
    bool Start(const std::string& prefix, const VersionListInfo& info, SuccessCallback success,
               FailureCallback failure);
    bool Updating() const { return m_updating; }

private:
    std::optional<std::string> Install(const std::string& compressed, const VersionListInfo& info) const;

    ResourceAreas m_areas;
    DownloadManager& m_downloads;
    bool m_updating = false;
};

}  // namespace engine

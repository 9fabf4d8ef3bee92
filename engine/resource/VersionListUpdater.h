#pragma once

#include <functional>
#include <string>

#include "engine/base/BackgroundJobs.h"
#include "engine/resource/DownloadManager.h"
#include "engine/resource/ResourceModes.h"
#include "engine/resource/VersionList.h"

namespace engine {

// Downloads the version list named by the version record, checks it against the record's lengths
// and hashes, and installs it in the read-write area in one piece. A list that fails any check,
// or names a resource outside the resource area, is not installed. The check and the write run on
// a background job; the callbacks come once the list is on disk, or is not.
class VersionListUpdater {
public:
    using SuccessCallback =
        std::function<void(const std::string& downloadPath, const std::string& downloadUri)>;
    using FailureCallback =
        std::function<void(const std::string& downloadUri, const std::string& errorMessage)>;

    // installs runs the check and write; it must outlive this object's updates.
    VersionListUpdater(ResourceAreas areas, DownloadManager& downloads, BackgroundJobs& installs)
        : m_areas(std::move(areas)), m_downloads(downloads), m_installs(installs) {}

    // Returns false (and calls nothing) while an earlier update still runs.
    bool Start(const std::string& prefix, const VersionListInfo& info, SuccessCallback success,
               FailureCallback failure);
    bool Updating() const { return m_updating; }

private:
    ResourceAreas m_areas;
    DownloadManager& m_downloads;
    BackgroundJobs& m_installs;
    bool m_updating = false;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/resource/DownloadManager.h"
#include "engine/resource/ResourceChecker.h"
#include "engine/resource/ResourceModes.h"
#include "engine/resource/ResourceUpdater.h"
#include "engine/resource/VersionListUpdater.h"

namespace engine {

class EventBus;

enum class CheckVersionListResult {
    Updated,            // the installed version list is the one the backend names
    NeedUpdateVersion,  // none installed, damaged, or another resource version
};

// The updatable side of the resource manager as start-up uses it: mode, download prefix,
// version-list check and update, resource check and update, and the download speed. Driven once a
// frame by Update (network step); every callback runs inside Update. Downloaded files are checked
// and written on background jobs.
class ResourceUpdateManager {
public:
    using InitResourcesCompleteCallback = std::function<void()>;
    using CheckResourcesCompleteCallback =
        std::function<void(int32_t movedCount, int32_t removedCount, int32_t updateCount,
                           int64_t updateTotalLength, int64_t updateTotalCompressedLength)>;
    using UpdateResourcesCompleteCallback = ResourceUpdater::CompleteCallback;

    // downloader and events must outlive this object. clock as for DownloadManager.
    ResourceUpdateManager(ResourceMode mode, ResourceAreas areas, IDownloader& downloader, EventBus& events,
                          DownloadManager::SecondsClock clock = {});

    ResourceMode Mode() const { return m_mode; }
    const ResourceAreas& Areas() const { return m_areas; }
    std::vector<std::filesystem::path> ContentRoots() const { return m_areas.ContentRoots(m_mode); }

    void SetUpdatePrefixUri(std::string prefix) { m_prefix = std::move(prefix); }
    const std::string& UpdatePrefixUri() const { return m_prefix; }
    void SetUpdateRetryCount(int32_t count) { m_updater.SetRetryCount(count); }
    int32_t UpdateRetryCount() const { return m_updater.RetryCount(); }

    // Package mode: reads the shipped list once; a damaged one is logged and left out.
    void InitResources(InitResourcesCompleteCallback complete);
    const std::optional<VersionList>& ShippedList() const { return m_shipped; }

    CheckVersionListResult CheckVersionList(int32_t latestInternalResourceVersion) const;
    void UpdateVersionList(const VersionListInfo& info, VersionListUpdater::SuccessCallback success,
                           VersionListUpdater::FailureCallback failure);

    // Needs an installed version list; without one nothing is known to be outdated and the
    // shipped resources are used as they are.
    void CheckResources(CheckResourcesCompleteCallback complete);
    // Downloads what the last check found outdated.
    void UpdateResources(UpdateResourcesCompleteCallback complete);

    DownloadManager& Download() { return m_downloads; }
    double CurrentSpeed() const { return m_downloads.CurrentSpeed(); }
    // Readable while a finished check or write waits for the next Update.
    int InstallsReadyDescriptor() const { return m_installs.ReadyDescriptor(); }

    void Update();

private:
    ResourceMode m_mode;
    ResourceAreas m_areas;
    EventBus& m_events;
    std::string m_prefix;
    std::optional<VersionList> m_shipped;
    std::optional<VersionList> m_versionList;  // as of the last resource check
    std::vector<VersionListResource> m_toUpdate;
    std::vector<std::function<void()>> m_deferred;
    DownloadManager m_downloads;  // before the updaters: they hold its tasks
    BackgroundJobs m_installs;    // and its jobs
    VersionListUpdater m_versionListUpdater;
    ResourceUpdater m_updater;
};

}  // namespace engine

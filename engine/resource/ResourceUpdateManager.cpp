/*
 * Connects the version list, the resource check and the update for start-up, and reports each
 * result through a callback. Loading a list and checking resources happen inside the call itself,
 * but their completions go into m_deferred and are delivered by the next Update. UpdateResources
 * works from the list and the outdated entries that CheckResources left in m_versionList and
 * m_toUpdate, so a check has to come first. Update then drives the downloads, the background jobs
 * and the resource updater, in that order.
 */
#include "engine/resource/ResourceUpdateManager.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kConcurrentDownloads = 3;
// Flushes that overlap share one commit of the file system's journal, and on a busy disk a commit
// takes tens of milliseconds: with more writers than downloads, the files that finished meanwhile
// go out together instead of one commit after another.
constexpr size_t kInstallWriters = 16;

}  // namespace

// Both updaters are given m_areas, because the parameter areas has already been moved from when
// they are built.
ResourceUpdateManager::ResourceUpdateManager(ResourceMode mode, ResourceAreas areas, IDownloader& downloader,
                                             EventBus& events, DownloadManager::SecondsClock clock)
    : m_mode(mode),
      m_areas(std::move(areas)),
      m_events(events),
      m_downloads(downloader, kConcurrentDownloads, std::move(clock)),
      m_installs(kInstallWriters),
      m_versionListUpdater(m_areas, m_downloads, m_installs),
      m_updater(m_areas, m_downloads, m_installs, m_events) {}

void ResourceUpdateManager::InitResources(InitResourcesCompleteCallback complete) {
    m_shipped = VersionList::Load(m_areas.ShippedListPath());
    m_deferred.push_back([complete = std::move(complete)] {
        if (complete) {
            complete();
        }
    });
}

CheckVersionListResult ResourceUpdateManager::CheckVersionList(int32_t latestInternalResourceVersion) const {
    const auto installed = VersionList::Load(m_areas.VersionListPath());
    // Any difference asks for an update, not just a newer number: with 12 installed and 11 passed
    // in, the result is NeedUpdateVersion.
    if (!installed || installed->InternalResourceVersion != latestInternalResourceVersion) {
        return CheckVersionListResult::NeedUpdateVersion;
    }
    return CheckVersionListResult::Updated;
}

void ResourceUpdateManager::UpdateVersionList(const VersionListInfo& info,
                                              VersionListUpdater::SuccessCallback success,
                                              VersionListUpdater::FailureCallback failure) {
    // failure is passed as a copy, because a refused Start leaves it to be called from here.
    if (!m_versionListUpdater.Start(m_prefix, info, std::move(success), failure)) {
        const std::string uri = ResourceDownloadUri(m_prefix, ResourceAreas::VersionListFileName);
        m_deferred.push_back([failure = std::move(failure), uri] {
            if (failure) {
                failure(uri, "the version list is already being updated");
            }
        });
    }
}

void ResourceUpdateManager::CheckResources(CheckResourcesCompleteCallback complete) {
    m_versionList = VersionList::Load(m_areas.VersionListPath());
    ResourceCheckResult result;
    if (m_versionList) {
        result = ResourceChecker(m_areas).Check(*m_versionList);
    } else {
        Log::Warning("no version list is installed; the shipped resources are used as they are");
    }
    // Moved out before result is copied into the callback, which needs only the counts and
    // lengths. Without a version list this also drops the entries of an earlier check.
    m_toUpdate = std::move(result.ToUpdate);
    m_deferred.push_back([complete = std::move(complete), result] {
        if (complete) {
            complete(result.MovedCount, result.RemovedCount, result.UpdateCount, result.UpdateTotalLength,
                     result.UpdateTotalCompressedLength);
        }
    });
}

void ResourceUpdateManager::UpdateResources(UpdateResourcesCompleteCallback complete) {
    if (!m_versionList || m_updater.Updating()) {
        Log::Error(m_versionList ? "resources are already being updated"
                                 : "resources must be checked before they are updated");
        m_deferred.push_back([complete = std::move(complete)] {
            if (complete) {
                complete(false);
            }
        });
        return;
    }
    // The entries are handed over, so a second call without a new check has nothing to download
    // and completes with true.
    m_updater.Start(m_prefix, *m_versionList, std::move(m_toUpdate), std::move(complete));
    m_toUpdate.clear();
}

void ResourceUpdateManager::Update() {
    // The calls are taken out of the member first, since a callback may defer another one and
    // would then change the vector being walked. Such a call waits for the next Update.
    std::vector<std::function<void()>> deferred = std::move(m_deferred);
    m_deferred.clear();
    for (auto& call : deferred) {
        call();
    }
    // Polling before the updater's turn lets an install that finished since the last frame count
    // towards completion in this one.
    m_downloads.Update();
    m_installs.Poll();
    m_updater.Update();
}

}  // namespace engine

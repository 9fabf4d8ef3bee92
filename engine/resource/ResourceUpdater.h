#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/resource/DownloadManager.h"
#include "engine/resource/ResourceModes.h"
#include "engine/resource/VersionList.h"

namespace engine {

class EventBus;

// Downloads outdated resources into the read-write area. Each download is checked against the
// version list (compressed length and hash, then length and hash after inflating) before anything
// is written; a failed attempt is retried up to the retry count and then given up. Installed files
// are written whole at once; the read-write list records them every kRecordEveryBytes of
// installed resources and when the update ends (each write of it is a flushed file of its own,
// and one per resource cost more than the downloads). An interrupted update still keeps what it
// finished: the next check hashes every file and takes the whole ones that the list missed. Start, changed,
// success and failure events go to the bus; the completion callback runs once, from Update, after the last
// resource has succeeded or been given up.
class ResourceUpdater {
public:
    using CompleteCallback = std::function<void(bool result)>;

    ResourceUpdater(ResourceAreas areas, DownloadManager& downloads, EventBus& events)
        : m_areas(std::move(areas)), m_downloads(downloads), m_events(events) {}
    ~ResourceUpdater();
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;

    void SetRetryCount(int32_t retryCount) { m_retryCount = retryCount < 0 ? 0 : retryCount; }
    int32_t RetryCount() const { return m_retryCount; }

    // Returns false (and calls nothing) while an earlier update still runs.
    bool Start(const std::string& prefix, const VersionList& versionList,
               std::vector<VersionListResource> toUpdate, CompleteCallback complete);
    bool Updating() const { return m_active; }

    // Delivers the completion once nothing is left; called once a frame after the downloads.
    void Update();

private:
    struct Pending {
        VersionListResource resource;
        std::string uri;
        std::string path;
        int32_t retries = 0;
        DownloadManager::TaskId task = 0;
    };
    void Enqueue(size_t index);
    void Finished(size_t index, bool ok, std::string bytesOrError);
    std::optional<std::string> Install(const Pending& pending, const std::string& compressed);
    void RecordInstalled();

    static constexpr int64_t kRecordEveryBytes = 1 << 20;

    ResourceAreas m_areas;
    DownloadManager& m_downloads;
    EventBus& m_events;
    int32_t m_retryCount = 3;

    bool m_active = false;
    bool m_anyGivenUp = false;
    size_t m_left = 0;
    std::vector<Pending> m_pending;
    VersionList m_installed;  // the read-write list as it grows
    int64_t m_unrecordedBytes = 0;
    bool m_unrecorded = false;  // installed resources the list on disk does not hold yet
    CompleteCallback m_complete;
};

}  // namespace engine

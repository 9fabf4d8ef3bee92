#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/BackgroundJobs.h"
#include "engine/resource/DownloadManager.h"
#include "engine/resource/ResourceModes.h"
#include "engine/resource/VersionList.h"

namespace engine {

class EventBus;

// Downloads outdated resources into the read-write area. Each download is checked against the
// version list (compressed length and hash, then length and hash after inflating) before anything
// is written; a failed attempt is retried up to the retry count and then given up.
//
// Checking and writing happen on background jobs: a flush can take a tenth of a second on a busy
// disk and must not hold up the frames. A resource counts as installed (success event, read-write
// list) only once its file is whole and flushed. The start, changed, success and failure events
// go to the bus in the order the downloads produced them: while a finished download is still
// being installed, the events after it wait for its result.
//
// The read-write list records the installed resources every kRecordEveryBytes and when the update
// ends (each write of it is a flushed file of its own, and one per resource cost more than the
// downloads). An interrupted update still keeps what it finished: the next check hashes every file
// and takes the whole ones that the list missed. The completion callback runs once, from Update,
// after the last resource has succeeded or been given up and the list is on disk.
class ResourceUpdater {
public:
    using CompleteCallback = std::function<void(bool result)>;

    // installs runs the checks and writes; it must outlive this object's updates.
    ResourceUpdater(ResourceAreas areas, DownloadManager& downloads, BackgroundJobs& installs,
                    EventBus& events)
        : m_areas(std::move(areas)), m_downloads(downloads), m_installs(installs), m_events(events) {}
    ~ResourceUpdater();
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;

    void SetRetryCount(int32_t retryCount) { m_retryCount = retryCount < 0 ? 0 : retryCount; }
    int32_t RetryCount() const { return m_retryCount; }

    // Returns false (and calls nothing) while an earlier update still runs.
    bool Start(const std::string& prefix, const VersionList& versionList,
               std::vector<VersionListResource> toUpdate, CompleteCallback complete);
    bool Updating() const { return m_active; }

    // Delivers the completion once nothing is left; called once a frame after the downloads and
    // the background jobs.
    void Update();

private:
    struct Pending {
        VersionListResource resource;
        std::string uri;
        std::string path;
        int32_t retries = 0;
        DownloadManager::TaskId task = 0;
    };
    // An event in the order it happened; a finished download waits for its install's result.
    struct Outgoing {
        enum class Kind { Start, Changed, Finished };
        Kind kind;
        size_t index;
        int64_t received = 0;
        bool ready = true;
        std::optional<std::string> error;  // Finished: nothing when the resource is installed
    };
    void Enqueue(size_t index);
    void Queue(Outgoing outgoing);
    void Installed(uint64_t sequence, std::optional<std::string> error);
    void SendReady();
    void Finished(size_t index, const std::optional<std::string>& error);
    void RecordInstalled();

    static constexpr int64_t kRecordEveryBytes = 1 << 20;

    ResourceAreas m_areas;
    DownloadManager& m_downloads;
    BackgroundJobs& m_installs;
    EventBus& m_events;
    int32_t m_retryCount = 3;

    bool m_active = false;
    bool m_anyGivenUp = false;
    size_t m_left = 0;
    std::vector<Pending> m_pending;
    std::deque<Outgoing> m_outbox;
    uint64_t m_outboxFront = 0;  // sequence number of the outbox's first entry
    VersionList m_installed;     // the read-write list as it grows
    int64_t m_unrecordedBytes = 0;
    bool m_unrecorded = false;  // installed resources the list on disk does not hold yet
    bool m_recording = false;   // a write of the list is under way
    CompleteCallback m_complete;
};

}  // namespace engine

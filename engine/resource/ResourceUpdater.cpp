/*
 * Takes a batch of outdated resources through download, check, write and record, and reports the
 * outcome once. Each resource has a fixed place in m_pending, and callbacks refer to it by that
 * index. Download callbacks append entries to m_outbox, and SendReady sends them from the front
 * until it meets a finished download whose install has no result yet. Finished then settles the
 * attempt: it records the resource, queues a retry or gives up. When m_left reaches zero, Update
 * writes what the list on disk still lacks and, on a later call, runs the completion.
 */
#include "engine/resource/ResourceUpdater.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/events/EventBus.h"
#include "engine/resource/ResourceCodec.h"
#include "engine/resource/ResourceUpdateEvents.h"

namespace engine {
namespace {

// Runs on a background job: checks the download against its record and writes the file.
std::optional<std::string> Install(const VersionListResource& r, const std::string& path,
                                   const std::string& compressed) {
    // The size and hash of the compressed bytes are compared first, so a cut-off or altered
    // download is refused before any work goes into inflating it.
    if (static_cast<int64_t>(compressed.size()) != r.CompressedLength) {
        return "downloaded " + std::to_string(compressed.size()) + " bytes, expected " +
               std::to_string(r.CompressedLength);
    }
    if (ResourceHash(compressed) != r.CompressedHashCode) {
        return "download hash differs from the version list";
    }
    auto bytes = DecompressResource(compressed, r.Length);
    if (!bytes || ResourceHash(*bytes) != r.HashCode) {
        return "resource content differs from the version list";
    }
    // No value means the file was written. A text, from here or from a check above, becomes the
    // error of the failed attempt.
    return WriteFileAtomically(path, *bytes);
}

}  // namespace

ResourceUpdater::~ResourceUpdater() {
    // Downloads still running hold callbacks into this object.
    for (const auto& p : m_pending) {
        m_downloads.Cancel(p.task);
    }
}

bool ResourceUpdater::Start(const std::string& prefix, const VersionList& versionList,
                            std::vector<VersionListResource> toUpdate, CompleteCallback complete) {
    if (m_active) {
        return false;
    }
    m_active = true;
    m_anyGivenUp = false;
    m_complete = std::move(complete);
    // The list already on disk is the base, so resources installed by earlier updates stay in it.
    // With none there, or a damaged one, it starts empty.
    m_installed = VersionList::Load(m_areas.ReadWriteListPath()).value_or(VersionList{});
    m_installed.ApplicableGameVersion = versionList.ApplicableGameVersion;
    m_installed.InternalResourceVersion = versionList.InternalResourceVersion;
    m_unrecorded = false;
    m_unrecordedBytes = 0;
    m_pending.clear();
    for (auto& r : toUpdate) {
        auto path = ResourcePathIn(m_areas.ReadWriteContentPath(), r.Name);
        if (!path) {
            Log::Warning("resource name leaves the resource area and is refused: " + r.Name);
            // A refused name does not stop the others, but the update as a whole then completes
            // with false.
            m_anyGivenUp = true;
            continue;
        }
        // Built before r is moved into the entry, since it reads the name.
        std::string uri = ResourceDownloadUri(prefix, r.Name);
        m_pending.push_back({std::move(r), std::move(uri), path->string()});
    }
    // Set before the first Enqueue so that every finish counts down from the full number. From
    // here m_pending keeps its size until the update ends, which keeps the indexes held by
    // callbacks valid. With nothing to download, m_left is zero and the next Update completes.
    m_left = m_pending.size();
    for (size_t i = 0; i < m_pending.size(); ++i) {
        Enqueue(i);
    }
    return true;
}

void ResourceUpdater::Enqueue(size_t index) {
    DownloadManager::Callbacks callbacks;
    callbacks.OnStart = [this, index] { Queue({Outgoing::Kind::Start, index, 0, true, std::nullopt}); };
    callbacks.OnProgress = [this, index](int64_t received) {
        Queue({Outgoing::Kind::Changed, index, received, true, std::nullopt});
    };
    callbacks.OnDone = [this, index](bool ok, std::string bytesOrError) {
        if (!ok) {
            Queue({Outgoing::Kind::Finished, index, 0, true, std::move(bytesOrError)});
            return;
        }
        // The number the entry is about to get, so it must be taken before Queue appends it. With
        // m_outboxFront at 5 and two entries waiting, it is 7. A plain index would go stale as
        // entries leave the front.
        const uint64_t sequence = m_outboxFront + m_outbox.size();
        Queue({Outgoing::Kind::Finished, index, 0, false, std::nullopt});
        const Pending& p = m_pending[index];
        // The job works on its own copies of the record, path and bytes, so it never touches
        // m_pending from another thread.
        m_installs.Post(
            [resource = p.resource, path = p.path, compressed = std::move(bytesOrError)] {
                return Install(resource, path, compressed);
            },
            [this, sequence](std::optional<std::string> error) { Installed(sequence, std::move(error)); });
    };
    // A longer body cannot be the resource: the transfer is cut off as soon as it passes the length.
    Pending& p = m_pending[index];
    // A retry overwrites the task of the failed attempt, so the destructor cancels the latest one.
    p.task = m_downloads.AddDownload({p.uri, p.resource.CompressedLength}, std::move(callbacks));
}

void ResourceUpdater::Queue(Outgoing outgoing) {
    m_outbox.push_back(std::move(outgoing));
    SendReady();
}

void ResourceUpdater::Installed(uint64_t sequence, std::optional<std::string> error) {
    // The entry is still there, because SendReady does not pass one that is not ready. If entry 7
    // was queued and the front has moved from 5 to 6, it is now at position 1.
    Outgoing& outgoing = m_outbox[sequence - m_outboxFront];
    outgoing.ready = true;
    outgoing.error = std::move(error);
    SendReady();
}

void ResourceUpdater::SendReady() {
    while (!m_outbox.empty() && m_outbox.front().ready) {
        // The entry leaves the queue and the front number advances before anything is sent,
        // because Finished may enqueue a retry whose events are added to the same queue.
        const Outgoing outgoing = std::move(m_outbox.front());
        m_outbox.pop_front();
        ++m_outboxFront;
        const Pending& p = m_pending[outgoing.index];
        switch (outgoing.kind) {
            case Outgoing::Kind::Start:
                m_events.Fire(this,
                              ResourceUpdateStartEventArgs::Create(p.resource.Name, p.path, p.uri, 0,
                                                                   p.resource.CompressedLength, p.retries));
                break;
            case Outgoing::Kind::Changed:
                m_events.Fire(this, ResourceUpdateChangedEventArgs::Create(p.resource.Name, p.path, p.uri,
                                                                           outgoing.received,
                                                                           p.resource.CompressedLength));
                break;
            case Outgoing::Kind::Finished:
                Finished(outgoing.index, outgoing.error);
                break;
        }
    }
}

void ResourceUpdater::Finished(size_t index, const std::optional<std::string>& error) {
    Pending& p = m_pending[index];
    if (!error) {
        m_events.Fire(
            this, ResourceUpdateSuccessEventArgs::Create(p.resource.Name, p.path, p.uri, p.resource.Length,
                                                         p.resource.CompressedLength));
        // Counted only on success or on giving up; a retry leaves m_left alone, which keeps the
        // update open.
        --m_left;
        m_installed.Put(p.resource);
        m_unrecorded = true;
        m_unrecordedBytes += p.resource.Length;
        // With 400,000 bytes per resource, the third one brings the sum to 1,200,000, passes
        // 1,048,576 and starts a write. If a write is already under way, the sum stays and the
        // next success tries again.
        if (m_unrecordedBytes >= kRecordEveryBytes) {
            RecordInstalled();
        }
        return;
    }
    m_events.Fire(this, ResourceUpdateFailureEventArgs::Create(p.resource.Name, p.uri, p.retries,
                                                               m_retryCount, *error));
    // With a retry count of 3, attempts run with retries at 0, 1, 2 and 3, so the fourth failure
    // gives the resource up. A count of 0 allows a single attempt.
    if (p.retries < m_retryCount) {
        ++p.retries;
        Enqueue(index);
        return;
    }
    Log::Warning("resource update gave up on " + p.resource.Name + ": " + *error);
    m_anyGivenUp = true;
    --m_left;
}

void ResourceUpdater::RecordInstalled() {
    if (m_recording) {
        return;  // the next write, once this one is done, takes what came since
    }
    m_recording = true;
    // Cleared when the text is taken, not when the write ends: a resource installed in the
    // meantime is missing from that text and must set the flag again.
    m_unrecorded = false;
    m_unrecordedBytes = 0;
    m_installs.Post([path = m_areas.ReadWriteListPath(),
                     text = m_installed.ToJson()] { return WriteFileAtomically(path, text); },
                    [this](std::optional<std::string> error) {
                        // Cleared after a failed write too, since Update waits for as long as it
                        // is set.
                        m_recording = false;
                        if (error) {
                            // The files themselves are whole; the next check finds them and takes
                            // them into the list.
                            Log::Warning("cannot write the read-write resource list: " + *error);
                        }
                    });
}

void ResourceUpdater::Update() {
    if (!m_active || m_left > 0 || m_recording) {
        return;
    }
    // The last resources rarely fill a whole recording step, so the remainder is written here. The
    // completion then waits until m_recording is false again.
    if (m_unrecorded) {
        RecordInstalled();
        return;
    }
    // The state is reset and the callback moved to a local before it is called, so the callback
    // can start another update without its new state being overwritten.
    m_active = false;
    m_pending.clear();
    CompleteCallback complete = std::move(m_complete);
    m_complete = nullptr;
    if (complete) {
        complete(!m_anyGivenUp);
    }
}

}  // namespace engine

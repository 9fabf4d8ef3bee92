#include "engine/resource/ResourceUpdater.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/events/EventBus.h"
#include "engine/resource/ResourceCodec.h"
#include "engine/resource/ResourceUpdateEvents.h"

namespace engine {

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
            m_anyGivenUp = true;
            continue;
        }
        std::string uri = ResourceDownloadUri(prefix, r.Name);
        m_pending.push_back({std::move(r), std::move(uri), path->string()});
    }
    m_left = m_pending.size();
    for (size_t i = 0; i < m_pending.size(); ++i) {
        Enqueue(i);
    }
    return true;
}

void ResourceUpdater::Enqueue(size_t index) {
    DownloadManager::Callbacks callbacks;
    callbacks.OnStart = [this, index] {
        const Pending& p = m_pending[index];
        m_events.Fire(this, ResourceUpdateStartEventArgs::Create(p.resource.Name, p.path, p.uri, 0,
                                                                 p.resource.CompressedLength, p.retries));
    };
    callbacks.OnProgress = [this, index](int64_t received) {
        const Pending& p = m_pending[index];
        m_events.Fire(this, ResourceUpdateChangedEventArgs::Create(p.resource.Name, p.path, p.uri, received,
                                                                   p.resource.CompressedLength));
    };
    callbacks.OnDone = [this, index](bool ok, std::string bytesOrError) {
        Finished(index, ok, std::move(bytesOrError));
    };
    // A longer body cannot be the resource: the transfer is cut off as soon as it passes the length.
    Pending& p = m_pending[index];
    p.task = m_downloads.AddDownload({p.uri, p.resource.CompressedLength}, std::move(callbacks));
}

void ResourceUpdater::Finished(size_t index, bool ok, std::string bytesOrError) {
    Pending& p = m_pending[index];
    std::optional<std::string> error = ok ? Install(p, bytesOrError) : std::move(bytesOrError);
    if (!error) {
        m_events.Fire(
            this, ResourceUpdateSuccessEventArgs::Create(p.resource.Name, p.path, p.uri, p.resource.Length,
                                                         p.resource.CompressedLength));
        --m_left;
        return;
    }
    m_events.Fire(this, ResourceUpdateFailureEventArgs::Create(p.resource.Name, p.uri, p.retries,
                                                               m_retryCount, *error));
    if (p.retries < m_retryCount) {
        ++p.retries;
        Enqueue(index);
        return;
    }
    Log::Warning("resource update gave up on " + p.resource.Name + ": " + *error);
    m_anyGivenUp = true;
    --m_left;
}

std::optional<std::string> ResourceUpdater::Install(const Pending& p, const std::string& compressed) {
    const VersionListResource& r = p.resource;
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
    if (auto error = WriteFileAtomically(p.path, *bytes)) {
        return *error;
    }
    m_installed.Put(r);
    m_unrecorded = true;
    m_unrecordedBytes += r.Length;
    if (m_unrecordedBytes >= kRecordEveryBytes) {
        RecordInstalled();
    }
    return std::nullopt;
}

void ResourceUpdater::RecordInstalled() {
    m_unrecorded = false;
    m_unrecordedBytes = 0;
    if (auto error = WriteFileAtomically(m_areas.ReadWriteListPath(), m_installed.ToJson())) {
        // The files themselves are whole; the next check finds them and takes them into the list.
        Log::Warning("cannot write the read-write resource list: " + *error);
    }
}

void ResourceUpdater::Update() {
    if (!m_active || m_left > 0) {
        return;
    }
    if (m_unrecorded) {
        RecordInstalled();
    }
    m_active = false;
    m_pending.clear();
    CompleteCallback complete = std::move(m_complete);
    m_complete = nullptr;
    if (complete) {
        complete(!m_anyGivenUp);
    }
}

}  // namespace engine

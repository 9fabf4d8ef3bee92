#include "engine/resource/VersionListUpdater.h"

#include "engine/base/AtomicFile.h"
#include "engine/resource/ResourceCodec.h"

namespace engine {

bool VersionListUpdater::Start(const std::string& prefix, const VersionListInfo& info,
                               SuccessCallback success, FailureCallback failure) {
    if (m_updating) {
        return false;
    }
    m_updating = true;
    const std::string uri = ResourceDownloadUri(prefix, ResourceAreas::VersionListFileName);
    DownloadRequest request{uri, info.CompressedLength};
    DownloadManager::Callbacks callbacks;
    callbacks.OnDone = [this, uri, info, success = std::move(success), failure = std::move(failure)](
                           bool ok, std::string bytesOrError) {
        m_updating = false;
        std::optional<std::string> error = ok ? Install(bytesOrError, info) : std::move(bytesOrError);
        if (error) {
            if (failure) {
                failure(uri, *error);
            }
        } else if (success) {
            success(m_areas.VersionListPath().string(), uri);
        }
    };
    m_downloads.AddDownload(std::move(request), std::move(callbacks));
    return true;
}

std::optional<std::string> VersionListUpdater::Install(const std::string& compressed,
                                                       const VersionListInfo& info) const {
    if (static_cast<int64_t>(compressed.size()) != info.CompressedLength ||
        ResourceHash(compressed) != info.CompressedHashCode) {
        return "version list download is damaged (compressed length or hash differs)";
    }
    auto text = DecompressResource(compressed, info.Length);
    if (!text || ResourceHash(*text) != info.HashCode) {
        return "version list download is damaged (length or hash differs)";
    }
    std::string parseError;
    if (!VersionList::Parse(*text, &parseError)) {
        return parseError;
    }
    if (auto error = WriteFileAtomically(m_areas.VersionListPath(), *text)) {
        return "cannot install the version list: " + *error;
    }
    return std::nullopt;
}

}  // namespace engine

/*
 * Fetches a compressed version list, checks it in stages and puts the plain text on disk. Start
 * takes the single update slot and queues the download; its completion passes on either an error
 * text or the bytes, and the bytes go through Install as a posted job. Both routes end in the
 * finish closure, which frees the slot and calls at most one callback.
 */
#include "engine/resource/VersionListUpdater.h"

#include <filesystem>

#include "engine/base/AtomicFile.h"
#include "engine/resource/ResourceCodec.h"

namespace engine {
namespace {

// Runs on a background job.
std::optional<std::string> Install(const std::filesystem::path& path, const std::string& compressed,
                                   const VersionListInfo& info) {
    // Testing the compressed bytes first keeps a damaged download away from the decompressor.
    if (static_cast<int64_t>(compressed.size()) != info.CompressedLength ||
        ResourceHash(compressed) != info.CompressedHashCode) {
        return "version list download is damaged (compressed length or hash differs)";
    }
    auto text = DecompressResource(compressed, info.Length);
    if (!text || ResourceHash(*text) != info.HashCode) {
        return "version list download is damaged (length or hash differs)";
    }
    // The parsed list is dropped: parsing here only decides whether the text may be written.
    std::string parseError;
    if (!VersionList::Parse(*text, &parseError)) {
        return parseError;
    }
    if (auto error = WriteFileAtomically(path, *text)) {
        return "cannot install the version list: " + *error;
    }
    return std::nullopt;
}

}  // namespace

bool VersionListUpdater::Start(const std::string& prefix, const VersionListInfo& info,
                               SuccessCallback success, FailureCallback failure) {
    if (m_updating) {
        return false;
    }
    m_updating = true;
    const std::string uri = ResourceDownloadUri(prefix, ResourceAreas::VersionListFileName);
    auto finish = [this, uri, success = std::move(success),
                   failure = std::move(failure)](std::optional<std::string> error) {
        // Cleared before the callbacks, so that a callback may call Start again at once.
        m_updating = false;
        if (error) {
            if (failure) {
                failure(uri, *error);
            }
        } else if (success) {
            success(m_areas.VersionListPath().string(), uri);
        }
    };
    DownloadRequest request{uri, info.CompressedLength};
    DownloadManager::Callbacks callbacks;
    callbacks.OnDone = [this, info, finish = std::move(finish)](bool ok, std::string bytesOrError) mutable {
        if (!ok) {
            finish(std::move(bytesOrError));
            return;
        }
        // The job has its own copies of the path and the record's numbers and owns the bytes, so
        // Install touches no member.
        m_installs.Post([path = m_areas.VersionListPath(), compressed = std::move(bytesOrError),
                         info] { return Install(path, compressed, info); },
                        std::move(finish));
    };
    m_downloads.AddDownload(std::move(request), std::move(callbacks));
    return true;
}

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/resource/IDownloader.h"

namespace engine {

// IDownloader on libcurl's multi interface: transfers run while Poll is called, on the caller's
// thread, without blocking it.
class CurlDownloader final : public IDownloader {
public:
    CurlDownloader();
    ~CurlDownloader() override;
    CurlDownloader(const CurlDownloader&) = delete;
    CurlDownloader& operator=(const CurlDownloader&) = delete;

    DownloadId Start(const DownloadRequest& request, ProgressCallback progress,
                     CompletionCallback completion) override;
    void Cancel(DownloadId id) override;
    void Poll() override;
    // The CURLM* handle, for a loop that waits on its sockets between frames.
    void* MultiHandle() const { return m_multi; }

private:
    struct Transfer;
    struct Finished {
        DownloadId id;
        CompletionCallback completion;
        bool ok;
        std::string bytesOrError;
    };
    void Finish(std::map<DownloadId, std::unique_ptr<Transfer>>::iterator it, int curlCode,
                std::vector<Finished>& finished);

    void* m_multi = nullptr;
    std::map<DownloadId, std::unique_ptr<Transfer>> m_transfers;
    std::vector<Finished> m_failedAtStart;
    // Downloads cancelled by a callback while Poll runs: their remaining callbacks are skipped.
    std::set<DownloadId> m_cancelledInPoll;
    bool m_polling = false;
    DownloadId m_nextId = 1;
};

}  // namespace engine

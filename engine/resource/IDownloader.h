#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct DownloadRequest {
    std::string Url;
    // The transfer fails as soon as it brings more than this many bytes; negative: no limit.
    int64_t MaxBytes = -1;
};

// Fetches whole files. Polled once a frame: callbacks run only inside Poll, never inside Start, so
// a caller is never re-entered while it is still setting a download up.
class IDownloader {
public:
    using DownloadId = uint64_t;
    // Bytes received so far by this transfer.
    using ProgressCallback = std::function<void(int64_t receivedBytes)>;
    // ok: the body in bytesOrError; otherwise an error text there.
    using CompletionCallback = std::function<void(bool ok, std::string bytesOrError)>;

    virtual ~IDownloader() = default;
    virtual DownloadId Start(const DownloadRequest& request, ProgressCallback progress,
                             CompletionCallback completion) = 0;
    // Drops a transfer; none of its callbacks runs afterwards.
    virtual void Cancel(DownloadId id) = 0;
    virtual void Poll() = 0;
};

}  // namespace engine

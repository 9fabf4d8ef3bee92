#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/events/GameEventArgs.h"

namespace engine {

// Fired on the event bus while the resource updater works, once per download attempt and resource.

// What the events of one download attempt tell alike: the resource, where it is written, where it
// comes from, and its compressed size.
struct ResourceDownloadFields {
    std::string Name;
    std::string DownloadPath;
    std::string DownloadUri;
    int64_t CompressedLength = 0;

protected:
    void SetDownload(std::string name, std::string downloadPath, std::string downloadUri,
                     int64_t compressedLength) {
        Name = std::move(name);
        DownloadPath = std::move(downloadPath);
        DownloadUri = std::move(downloadUri);
        CompressedLength = compressedLength;
    }
    void ClearDownload() { static_cast<ResourceDownloadFields&>(*this) = {}; }
};

// A download of a resource begins (again, after a failure: RetryCount then counts the retries).
class ResourceUpdateStartEventArgs : public PooledEventArgs<ResourceUpdateStartEventArgs>,
                                     public ResourceDownloadFields {
public:
    static ResourceUpdateStartEventArgs* Create(std::string name, std::string downloadPath,
                                                std::string downloadUri, int64_t currentLength,
                                                int64_t compressedLength, int32_t retryCount) {
        auto* args = Acquire();
        args->SetDownload(std::move(name), std::move(downloadPath), std::move(downloadUri), compressedLength);
        args->CurrentLength = currentLength;
        args->RetryCount = retryCount;
        return args;
    }
    void Clear() override {
        ClearDownload();
        CurrentLength = 0;
        RetryCount = 0;
    }
    int64_t CurrentLength = 0;
    int32_t RetryCount = 0;
};

// More bytes of a resource arrived; CurrentLength counts this attempt's bytes.
class ResourceUpdateChangedEventArgs : public PooledEventArgs<ResourceUpdateChangedEventArgs>,
                                       public ResourceDownloadFields {
public:
    static ResourceUpdateChangedEventArgs* Create(std::string name, std::string downloadPath,
                                                  std::string downloadUri, int64_t currentLength,
                                                  int64_t compressedLength) {
        auto* args = Acquire();
        args->SetDownload(std::move(name), std::move(downloadPath), std::move(downloadUri), compressedLength);
        args->CurrentLength = currentLength;
        return args;
    }
    void Clear() override {
        ClearDownload();
        CurrentLength = 0;
    }
    int64_t CurrentLength = 0;
};

// A resource was downloaded, verified and installed.
class ResourceUpdateSuccessEventArgs : public PooledEventArgs<ResourceUpdateSuccessEventArgs>,
                                       public ResourceDownloadFields {
public:
    static ResourceUpdateSuccessEventArgs* Create(std::string name, std::string downloadPath,
                                                  std::string downloadUri, int64_t length,
                                                  int64_t compressedLength) {
        auto* args = Acquire();
        args->SetDownload(std::move(name), std::move(downloadPath), std::move(downloadUri), compressedLength);
        args->Length = length;
        return args;
    }
    void Clear() override {
        ClearDownload();
        Length = 0;
    }
    int64_t Length = 0;
};

// An attempt failed. RetryCount is the number of retries made before this attempt; when it has
// reached TotalRetryCount the updater gives the resource up, otherwise it tries again.
class ResourceUpdateFailureEventArgs : public PooledEventArgs<ResourceUpdateFailureEventArgs> {
public:
    static ResourceUpdateFailureEventArgs* Create(std::string name, std::string downloadUri,
                                                  int32_t retryCount, int32_t totalRetryCount,
                                                  std::string errorMessage) {
        auto* args = Acquire();
        args->Name = std::move(name);
        args->DownloadUri = std::move(downloadUri);
        args->RetryCount = retryCount;
        args->TotalRetryCount = totalRetryCount;
        args->ErrorMessage = std::move(errorMessage);
        return args;
    }
    void Clear() override {
        Name.clear();
        DownloadUri.clear();
        RetryCount = 0;
        TotalRetryCount = 0;
        ErrorMessage.clear();
    }
    std::string Name;
    std::string DownloadUri;
    int32_t RetryCount = 0;
    int32_t TotalRetryCount = 0;
    std::string ErrorMessage;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/resource/IDownloader.h"

namespace engine {

// Bytes per second over a sliding window: the bytes received in the last window seconds divided
// by the window, so a stall shows as a falling speed and then as zero.
class DownloadSpeedCounter {
public:
    explicit DownloadSpeedCounter(double windowSeconds = 1.0) : m_window(windowSeconds) {}

    void Add(double now, int64_t bytes);
    double Speed(double now) const;

private:
    void Prune(double now) const;

    double m_window;
    struct Sample {
        double time;
        int64_t bytes;
    };
    mutable std::deque<Sample> m_samples;
    mutable int64_t m_sum = 0;
};

// Queues downloads and runs a few at a time through an IDownloader, counting the speed of all of
// them together. Driven once a frame by Update; every callback runs inside Update.
class DownloadManager {
public:
    using TaskId = uint64_t;
    using SecondsClock = std::function<double()>;

    struct Callbacks {
        std::function<void()> OnStart;                          // the transfer begins
        std::function<void(int64_t receivedBytes)> OnProgress;  // bytes of this transfer so far
        std::function<void(bool ok, std::string bytesOrError)> OnDone;
    };

    // clock: seconds of real time; the steady clock unless a test steps its own.
    explicit DownloadManager(IDownloader& downloader, int maxConcurrent = 3, SecondsClock clock = {},
                             double speedWindowSeconds = 1.0);
    ~DownloadManager();
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    TaskId AddDownload(DownloadRequest request, Callbacks callbacks);
    // Drops a waiting or running download; none of its callbacks runs afterwards.
    void Cancel(TaskId id);

    void Update();

    size_t WaitingCount() const { return m_waiting.size(); }
    size_t WorkingCount() const { return m_working.size(); }
    // Bytes per second received by all downloads over the last window.
    double CurrentSpeed() const;

private:
    struct Task {
        TaskId id;
        DownloadRequest request;
        Callbacks callbacks;
        IDownloader::DownloadId downloadId = 0;
        int64_t received = 0;
    };
    void StartWaiting();
    void Received(TaskId id, int64_t receivedBytes);
    void Done(TaskId id, bool ok, std::string bytesOrError);

    IDownloader& m_downloader;
    int m_maxConcurrent;
    SecondsClock m_clock;
    DownloadSpeedCounter m_speed;
    std::deque<Task> m_waiting;
    std::map<TaskId, Task> m_working;
    TaskId m_nextId = 1;
};

}  // namespace engine

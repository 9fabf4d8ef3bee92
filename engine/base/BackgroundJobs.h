#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Runs slow jobs (checking, writing and flushing files) on a few worker threads, so a busy disk
// never holds up a frame, and hands each result back on the owner's thread, from Poll, in the
// order the jobs finished. The workers start with the first job. Going away, it still finishes
// every job already handed over (a file a job installs is then whole on disk) but runs none of
// their completions.
class BackgroundJobs {
public:
    // Runs on a worker: nothing on success, else the error text.
    using Job = std::function<std::optional<std::string>()>;
    // Runs inside Poll with the job's result.
    using Completion = std::function<void(std::optional<std::string> error)>;

    explicit BackgroundJobs(size_t threads);
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void Post(Job job, Completion completion);
    // Runs the completions of the jobs finished so far.
    void Poll();
    // Jobs handed over whose completion has not run yet.
    size_t Unfinished() const { return m_unfinished; }
    // Readable while finished jobs wait for Poll: a frame loop can wait on it beside its sockets.
    int ReadyDescriptor() const { return m_ready; }

private:
    struct Queued {
        Job job;
        Completion completion;
    };
    struct Done {
        Completion completion;
        std::optional<std::string> error;
    };
    void Work();

    size_t m_threads;
    int m_ready = -1;  // an eventfd
    size_t m_unfinished = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Queued> m_queue;
    std::vector<Done> m_done;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

}  // namespace engine

#include "engine/base/BackgroundJobs.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace engine {

BackgroundJobs::BackgroundJobs(size_t threads)
    : m_threads(std::max<size_t>(1, threads)), m_ready(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (m_ready < 0) {
        throw std::runtime_error(std::string("cannot create an eventfd: ") + std::strerror(errno));
    }
}

BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& worker : m_workers) {
        worker.join();
    }
    ::close(m_ready);
}

void BackgroundJobs::Post(Job job, Completion completion) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({std::move(job), std::move(completion)});
        if (m_workers.size() < m_threads) {
            m_workers.emplace_back([this] { Work(); });
        }
    }
    ++m_unfinished;
    m_wake.notify_one();
}

void BackgroundJobs::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) {
            return;  // stopping, and nothing handed over is left undone
        }
        Queued queued = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        std::optional<std::string> error;
        try {
            error = queued.job();
        } catch (const std::exception& e) {
            error = std::string("failed: ") + e.what();  // out of memory, say: a failure, not an end
        }
        lock.lock();
        m_done.push_back({std::move(queued.completion), std::move(error)});
        const uint64_t one = 1;
        // Cannot fail short of the counter's overflow; a readable descriptor is all that matters.
        [[maybe_unused]] const ssize_t written = ::write(m_ready, &one, sizeof one);
    }
}

void BackgroundJobs::Poll() {
    uint64_t count = 0;
    // Cleared before the results are taken: a job finishing meanwhile leaves it readable again.
    [[maybe_unused]] const ssize_t read = ::read(m_ready, &count, sizeof count);
    std::vector<Done> done;
    {
        std::lock_guard lock(m_mutex);
        done.swap(m_done);
    }
    for (auto& d : done) {
        --m_unfinished;
        if (d.completion) {
            d.completion(std::move(d.error));
        }
    }
}

}  // namespace engine

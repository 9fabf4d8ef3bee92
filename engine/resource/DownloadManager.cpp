/*
 * Keeps downloads in a first-in queue, moves them into a map of running ones while slots are free,
 * then polls the downloader, whose callbacks come back by task id to update or finish an entry.
 * Growth in received bytes feeds a sliding window that yields one speed for all transfers.
 */
#include "engine/resource/DownloadManager.h"

#include <algorithm>
#include <chrono>

namespace engine {

void DownloadSpeedCounter::Add(double now, int64_t bytes) {
    if (bytes <= 0) {
        return;
    }
    m_samples.push_back({now, bytes});
    m_sum += bytes;
    Prune(now);
}

// Stops at the first sample still inside the window, so samples must arrive in time order. With a
// window of 1, samples of 500 at 2.0 and 300 at 2.6 leave a sum of 300 at 3.0. Const because Speed
// prunes too, hence the mutable members.
void DownloadSpeedCounter::Prune(double now) const {
    while (!m_samples.empty() && m_samples.front().time <= now - m_window) {
        m_sum -= m_samples.front().bytes;
        m_samples.pop_front();
    }
}

double DownloadSpeedCounter::Speed(double now) const {
    Prune(now);
    return m_window > 0 ? static_cast<double>(m_sum) / m_window : 0.0;
}

DownloadManager::DownloadManager(IDownloader& downloader, int maxConcurrent, SecondsClock clock,
                                 double speedWindowSeconds)
    : m_downloader(downloader),
      m_maxConcurrent(std::max(1, maxConcurrent)),
      m_clock(std::move(clock)),
      m_speed(speedWindowSeconds) {
    if (!m_clock) {
        m_clock = [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    }
}

DownloadManager::~DownloadManager() {
    // The downloader may outlive this manager; its running transfers call back into it.
    for (const auto& [id, task] : m_working) {
        m_downloader.Cancel(task.downloadId);
    }
}

DownloadManager::TaskId DownloadManager::AddDownload(DownloadRequest request, Callbacks callbacks) {
    const TaskId id = m_nextId++;
    m_waiting.push_back({id, std::move(request), std::move(callbacks)});
    return id;
}

void DownloadManager::Cancel(TaskId id) {
    auto waiting =
        std::find_if(m_waiting.begin(), m_waiting.end(), [id](const Task& t) { return t.id == id; });
    if (waiting != m_waiting.end()) {
        m_waiting.erase(waiting);
        return;
    }
    auto working = m_working.find(id);
    if (working != m_working.end()) {
        m_downloader.Cancel(working->second.downloadId);
        m_working.erase(working);
    }
}

void DownloadManager::Update() {
    StartWaiting();
    m_downloader.Poll();
    // Slots freed by this poll's completions start their next downloads on the next frame.
}

void DownloadManager::StartWaiting() {
    while (!m_waiting.empty() && static_cast<int>(m_working.size()) < m_maxConcurrent) {
        Task task = std::move(m_waiting.front());
        m_waiting.pop_front();
        const TaskId id = task.id;
        auto& working = m_working.emplace(id, std::move(task)).first->second;
        // The callbacks carry the id, not a reference, so one for an entry already gone finds
        // nothing and returns. Neither can run before downloadId is stored, as both wait for Poll.
        working.downloadId = m_downloader.Start(
            working.request, [this, id](int64_t received) { Received(id, received); },
            [this, id](bool ok, std::string bytesOrError) { Done(id, ok, std::move(bytesOrError)); });
        if (working.callbacks.OnStart) {
            working.callbacks.OnStart();
        }
    }
}

void DownloadManager::Received(TaskId id, int64_t receivedBytes) {
    auto it = m_working.find(id);
    if (it == m_working.end()) {
        return;
    }
    Task& task = it->second;
    // Adds only the growth: reports of 400 then 1000 add 400 and 600. A lower report gives a
    // negative difference, which Add ignores.
    m_speed.Add(m_clock(), receivedBytes - task.received);
    task.received = std::max(task.received, receivedBytes);
    if (task.callbacks.OnProgress) {
        task.callbacks.OnProgress(receivedBytes);
    }
}

void DownloadManager::Done(TaskId id, bool ok, std::string bytesOrError) {
    auto it = m_working.find(id);
    if (it == m_working.end()) {
        return;
    }
    Task task = std::move(it->second);
    // Erased before OnDone runs, so that callback sees the slot free; the local task keeps the
    // callback alive.
    m_working.erase(it);
    if (ok) {
        // Counts the body bytes no progress report covered: 1000 bytes with 700 reported adds 300.
        // A failure carries an error text, which is not traffic.
        m_speed.Add(m_clock(), static_cast<int64_t>(bytesOrError.size()) - task.received);
    }
    if (task.callbacks.OnDone) {
        task.callbacks.OnDone(ok, std::move(bytesOrError));
    }
}

double DownloadManager::CurrentSpeed() const {
    return m_speed.Speed(m_clock());
}

}  // namespace engine

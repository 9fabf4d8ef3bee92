/*
 * Decodes a clip on a worker thread and hands its frames to the caller through a bounded queue.
 * Run opens the decoder, fills the queue and sleeps on m_wake while it is full; TakeDue empties it
 * and wakes the worker. The mutex guards the queue, the spare buffers, the status and the flags,
 * while the decoder belongs to Run alone and is used without the lock.
 */
#include "engine/video/VideoStream.h"

#include "engine/video/VideoDecoder.h"

namespace engine {

VideoStream::VideoStream(std::vector<uint8_t> clip, Options options)
    : m_options(options), m_loop(options.loop) {
    // With a limit of zero the wait in Run would never find room, and no frame would be decoded.
    if (m_options.queueFrames == 0) {
        m_options.queueFrames = 1;
    }
    // Started last, once the options are settled, since Run reads the size without the lock.
    m_worker = std::thread([this, clip = std::move(clip)]() mutable { Run(std::move(clip)); });
}

VideoStream::~VideoStream() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

VideoStream::Status VideoStream::GetStatus() const {
    std::lock_guard lock(m_mutex);
    return m_status;
}

std::string VideoStream::Error() const {
    std::lock_guard lock(m_mutex);
    return m_error;
}

double VideoStream::DurationSeconds() const {
    std::lock_guard lock(m_mutex);
    return m_duration;
}

void VideoStream::SetLoop(bool loop) {
    {
        std::lock_guard lock(m_mutex);
        m_loop = loop;
    }
    m_wake.notify_all();
}

std::optional<VideoStream::Due> VideoStream::TakeDue(double clock) {
    std::optional<Due> due;
    {
        std::lock_guard lock(m_mutex);
        // With frames at 0.00, 0.04 and 0.08 queued and a clock of 0.05, this takes the first,
        // replaces it with the second and leaves the third.
        while (!m_queue.empty() && m_queue.front().lapStart + m_queue.front().frame.time <= clock) {
            if (due) {
                m_spare.push_back(std::move(due->frame.pixels));
            }
            due = Due{std::move(m_queue.front().frame), m_queue.front().lapStart};
            m_queue.pop_front();
        }
    }
    if (due) {
        m_wake.notify_all();
    }
    return due;
}

bool VideoStream::HasQueued() const {
    std::lock_guard lock(m_mutex);
    return !m_queue.empty();
}

void VideoStream::Recycle(std::vector<uint8_t> buffer) {
    std::lock_guard lock(m_mutex);
    if (m_spare.size() < m_options.queueFrames) {
        m_spare.push_back(std::move(buffer));
    }
}

void VideoStream::Finish(Status status, std::string error) {
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_error = std::move(error);
}

void VideoStream::Run(std::vector<uint8_t> clip) {
    std::string error;
    auto decoder = VideoDecoder::Open(std::move(clip), m_options.width, m_options.height, error);
    if (!decoder) {
        Finish(Status::Failed, std::move(error));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_duration = decoder->DurationSeconds();
        m_status = Status::Running;
    }
    double lapStart = 0;
    double lapEnd = 0;  // where the current lap's last frame ends, on the lap's own clock
    while (true) {
        VideoFrame frame;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_queue.size() < m_options.queueFrames; });
            if (m_stop) {
                return;
            }
            if (!m_spare.empty()) {
                frame.pixels = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        // Decoding is the slow part and runs unlocked, so callers are not held up by it.
        const VideoDecoder::Result result = decoder->Next(frame, error);
        if (result == VideoDecoder::Result::Error) {
            Finish(Status::Failed, std::move(error));
            return;
        }
        if (result == VideoDecoder::Result::Frame) {
            lapEnd = std::max(lapEnd, frame.time + frame.duration);
            std::lock_guard lock(m_mutex);
            m_queue.push_back({std::move(frame), lapStart});
            continue;
        }
        bool loop = false;
        {
            std::lock_guard lock(m_mutex);
            loop = m_loop;
        }
        if (!loop) {
            Finish(Status::Finished);
            // Looping may still be switched on while the last frames are shown.
            std::unique_lock lock(m_mutex);
            // The condition is tested before sleeping, so a SetLoop(true) that came just after
            // m_loop was read above still counts.
            m_wake.wait(lock, [this] { return m_stop || m_loop; });
            if (m_stop) {
                return;
            }
            m_status = Status::Running;
        }
        if (!decoder->Rewind(error)) {
            Finish(Status::Failed, std::move(error));
            return;
        }
        // After a lap that ended at 10.0, a frame at 0.04 falls due at 10.04.
        lapStart += lapEnd;
        lapEnd = 0;
    }
}

}  // namespace engine

#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/VideoFrame.h"

namespace engine {

// A clip decoded ahead on a worker thread into a short queue of frames. The main thread asks for
// the frame due at its clock and never waits: every call here holds the lock only to move a frame
// or read a flag. Frame times run on across loops (each lap starts where the last one ended), so
// the caller's clock never goes back.
class VideoStream {
public:
    enum class Status { Opening, Running, Finished, Failed };

    struct Options {
        int width = 0;  // 0 x 0: the clip's own size
        int height = 0;
        bool loop = false;
        size_t queueFrames = 3;
    };

    // A frame taken from the queue, with the clock time its lap began.
    struct Due {
        VideoFrame frame;
        double lapStart = 0;
    };

    VideoStream(std::vector<uint8_t> clip, Options options);
    // Stops the worker; it finishes at most the frame it is decoding.
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    Status GetStatus() const;
    std::string Error() const;
    // The clip's length once open; 0 before.
    double DurationSeconds() const;
    void SetLoop(bool loop);

    // The latest queued frame whose time has come; earlier due ones are skipped (their buffers go
    // back to the worker). Nothing when no frame is due yet.
    std::optional<Due> TakeDue(double clock);
    // Whether a frame waits in the queue, due or not.
    bool HasQueued() const;
    // A pixel buffer the caller is done with, for the worker to decode into again.
    void Recycle(std::vector<uint8_t> buffer);

private:
    struct Queued {
        VideoFrame frame;
        double lapStart;
    };
    void Run(std::vector<uint8_t> clip);
    void Finish(Status status, std::string error = {});

    Options m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Queued> m_queue;
    std::vector<std::vector<uint8_t>> m_spare;
    Status m_status = Status::Opening;
    std::string m_error;
    double m_duration = 0;
    bool m_loop = false;
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace engine

/*
 * Plays a clip from a URL onto the node's RawImage. Open starts a download, its body feeds a
 * VideoStream, and Update advances a clock and shows the frame due at that time. Stop drops the
 * request, stream and texture and zeroes the timing, so it runs before each new clip and on
 * teardown. Download failures are only noted when they happen; Update reports them.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoStream.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    Stop();
}

void VideoPlayer::Open(const std::string& url) {
    Stop();
    m_url = url;
    m_error.clear();
    if (url.empty()) {
        return;
    }
    SceneServices* services = Services();
    m_http = services ? services->Http : nullptr;
    m_state = VideoState::Loading;
    if (m_http == nullptr) {
        m_error = "no HTTP client to fetch the clip";
        // The state stays Loading until the next Update calls Fail, so the failure callback never
        // runs inside Open.
        m_failurePending = true;
        return;
    }
    HttpRequest request;
    request.Url = url;
    m_request = m_http->Send(std::move(request), [this](HttpResponse response) {
        m_request = 0;
        Downloaded(std::move(response));
    });
}

void VideoPlayer::Stop() {
    // The pending callback captures `this`, so the request is cancelled before the player goes
    // away or turns to another clip.
    if (m_request != 0 && m_http != nullptr) {
        m_http->Cancel(m_request);
    }
    m_request = 0;
    m_stream.reset();
    // The RawImage keeps its own reference; the next clip starts on a texture of its own.
    m_texture.reset();
    m_state = VideoState::Idle;
    m_failurePending = false;
    m_clock = 0;
    m_lapStart = 0;
    m_lastFrameEnd = 0;
    m_duration = 0;
    m_framesPresented = 0;
}

void VideoPlayer::SetLoop(bool loop) {
    m_loop = loop;
    if (m_stream) {
        m_stream->SetLoop(loop);
    }
    if (loop && m_state == VideoState::Ended) {
        m_state = VideoState::Playing;
    }
}

// One size that is not positive resets both to 0. The values are read when a download completes,
// so a stream already created keeps its size.
void VideoPlayer::SetTargetSize(int width, int height) {
    const bool valid = width > 0 && height > 0;
    m_targetWidth = valid ? width : 0;
    m_targetHeight = valid ? height : 0;
}

// The clock runs on across loops, so the lap's start is taken off: clock 12.5 in a lap begun at 10
// gives 2.5.
double VideoPlayer::PositionSeconds() const {
    if (m_state == VideoState::Ended) {
        return std::max(0.0, m_lastFrameEnd - m_lapStart);
    }
    return std::max(0.0, m_clock - m_lapStart);
}

void VideoPlayer::Downloaded(HttpResponse response) {
    if (!response.Succeeded()) {
        m_error = "cannot fetch the clip: " + response.ErrorText();
        m_failurePending = true;
        return;
    }
    VideoStream::Options options;
    options.width = m_targetWidth;
    options.height = m_targetHeight;
    options.loop = m_loop;
    m_stream = std::make_unique<VideoStream>(std::move(response.Body), options);
}

// `error` is taken by value because the stream it may come from is destroyed first. The texture is
// kept, so the last picture stays.
void VideoPlayer::Fail(std::string error) {
    m_stream.reset();
    m_state = VideoState::Failed;
    m_error = std::move(error);
    m_failurePending = false;
    if (m_onFailed) {
        // Copied: the callback may Open another clip, which replaces this one's state.
        auto callback = m_onFailed;
        callback(m_error);
    }
}

bool VideoPlayer::Present(double clock) {
    auto due = m_stream->TakeDue(clock);
    if (!due) {
        return false;
    }
    VideoFrame& frame = due->frame;
    if (m_texture && m_texture->Width() == frame.width && m_texture->Height() == frame.height) {
        m_texture->SwapPixels(frame.pixels);
        m_stream->Recycle(std::move(frame.pixels));
    } else {
        m_texture = std::make_shared<Texture>(frame.width, frame.height, std::move(frame.pixels));
        m_texture->SetMipmapped(false);  // drawn at its own size, and remade every frame
    }
    if (auto* raw = GetNode().GetComponent<RawImage>(); raw && raw->Texture() != m_texture) {
        raw->SetTexture(m_texture);
    }
    m_lapStart = due->lapStart;
    // On the clock's scale, not the clip's: lap start 10, frame time 2 and duration 0.5 give 12.5.
    m_lastFrameEnd = due->lapStart + frame.time + frame.duration;
    ++m_framesPresented;
    return true;
}

void VideoPlayer::Start() {
    // An Open made before Start has already left Idle and is not replaced by the awake clip.
    if (m_playOnAwake && !m_awakeUrl.empty() && m_state == VideoState::Idle) {
        Open(m_awakeUrl);
    }
}

void VideoPlayer::Update(const FrameTime& time) {
    if (m_failurePending) {
        Fail(m_error);
        return;
    }
    if (!m_stream) {
        return;
    }
    const VideoStream::Status status = m_stream->GetStatus();
    if (status == VideoStream::Status::Failed) {
        Fail(m_stream->Error());
        return;
    }
    if (m_state == VideoState::Loading) {
        if (status == VideoStream::Status::Opening) {
            return;
        }
        m_duration = m_stream->DurationSeconds();
        // The clock starts with the first frame, however long opening took.
        if (Present(0)) {
            m_clock = 0;
            m_state = VideoState::Playing;
        }
        return;
    }
    if (m_state != VideoState::Playing) {
        return;
    }
    // Unscaled time, so slowing or pausing the game's time scale does not slow the clip.
    m_clock += time.unscaledDeltaTime;
    // A frame queued but not yet due means the stream is keeping up, so the clock may run freely.
    if (Present(m_clock) || m_stream->HasQueued()) {
        return;
    }
    if (status == VideoStream::Status::Finished) {
        // The last frame stays up for its full duration before the clip counts as ended.
        if (m_clock >= m_lastFrameEnd) {
            m_clock = m_lastFrameEnd;
            m_state = VideoState::Ended;
        }
    } else {
        // The worker is behind: the clock waits on the frame shown rather than skip ahead.
        m_clock = std::min(m_clock, m_lastFrameEnd);
    }
}

void VideoPlayer::OnDestroy() {
    Stop();
}

}  // namespace engine

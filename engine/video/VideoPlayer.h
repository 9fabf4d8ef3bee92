#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class VideoStream;

enum class VideoState {
    Idle,     // nothing opened, or stopped
    Loading,  // downloading, or opening the clip
    Playing,  // frames are being shown (also while the node is hidden and playback waits)
    Ended,    // the last frame is shown and looping is off
    Failed,   // the download or the clip failed; the failure callback has run
};

// Plays a clip from a URL into a texture. The clip is fetched whole through the scene's HTTP client,
// opened and decoded on a worker thread; decoded frames wait in a short queue and the main thread
// takes the one due at each Update, swapping its pixels into the texture, which the renderer
// uploads when it draws. A RawImage on the same node shows that texture from the first frame on;
// until then, and after a failure, it keeps the picture it had (the placeholder).
//
// Playback runs on unscaled time while the component is active and enabled: a hidden player holds
// its position and the worker stops once its queue is full. The main thread never waits for the
// worker; with no video mode the frames are decoded all the same, so position and counts hold.
class VideoPlayer : public Component {
public:
    using FailureCallback = std::function<void(const std::string& error)>;

    VideoPlayer();
    ~VideoPlayer() override;

    // Drops whatever played before and starts loading this clip (an empty URL only stops).
    void Open(const std::string& url);
    // Stops decoding and forgets the clip; the RawImage keeps the last frame shown.
    void Stop();
    // At the end, start again from the first frame instead of ending.
    void SetLoop(bool loop);
    bool Loop() const { return m_loop; }
    // Frames are scaled to this size in whole pixels; 0 x 0 (the default) keeps the clip's own size,
    // fitted inside 1920 x 1080. Takes effect with the next Open.
    void SetTargetSize(int width, int height);
    int TargetWidth() const { return m_targetWidth; }
    int TargetHeight() const { return m_targetHeight; }
    // Runs once for each clip that fails to download or decode.
    void SetOnFailed(FailureCallback callback) { m_onFailed = std::move(callback); }

    VideoState State() const { return m_state; }
    // Seconds into the clip of the playback clock: from 0 at the first frame, back to 0 on each loop.
    double PositionSeconds() const;
    // Frames shown since the last Open, across loops.
    int FramesPresented() const { return m_framesPresented; }
    // The clip's length in seconds once it is open; 0 before.
    double DurationSeconds() const { return m_duration; }
    const std::string& Url() const { return m_url; }
    // The texture the frames go into; null until the first frame of the clip opened last.
    std::shared_ptr<const Texture> FrameTexture() const { return m_texture; }
    const std::string& LastError() const { return m_error; }

    // Prefab fields: open `url` when the component starts.
    void SetPlayOnAwake(bool v) { m_playOnAwake = v; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetAwakeUrl(std::string url) { m_awakeUrl = std::move(url); }

    void Start() override;
    void Update(const FrameTime& time) override;
    void OnDestroy() override;

private:
    void Downloaded(HttpResponse response);
    void Fail(std::string error);
    bool Present(double clock);

    std::string m_url;
    std::string m_awakeUrl;
    std::string m_error;
    FailureCallback m_onFailed;
    std::unique_ptr<VideoStream> m_stream;
    std::shared_ptr<Texture> m_texture;
    HttpClient* m_http = nullptr;
    HttpClient::RequestId m_request = 0;
    bool m_failurePending = false;  // reported at the next Update, never inside Open
    VideoState m_state = VideoState::Idle;
    double m_clock = 0;     // seconds of playback since Open, across loops
    double m_lapStart = 0;  // where on that clock the shown lap began
    double m_lastFrameEnd = 0;
    double m_duration = 0;
    int m_framesPresented = 0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    bool m_loop = false;
    bool m_playOnAwake = false;
};

}  // namespace engine

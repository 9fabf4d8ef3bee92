#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoFrame.h"

namespace engine {

// Decodes the video track of a whole clip held in memory (MP4 or Matroska/WebM; MPEG-4 Visual,
// H.264, VP8 or VP9) on the calling thread, one core, into RGBA frames of the output size.
// Outside input: the container is checked against that short list before it is parsed, and a clip
// whose frames are larger than kMaxSide is refused.
class VideoDecoder {
public:
    enum class Result { Frame, End, Error };

    static constexpr int kMaxSide = 4096;
    static constexpr int kDefaultBoxWidth = 1920;
    static constexpr int kDefaultBoxHeight = 1080;

    // width x height is the output size; 0 x 0 keeps the clip's own, fitted inside kDefaultBox
    // (a 4096-pixel clip would otherwise hold 64 MB a frame). Null, with the reason in `error`, when
    // the bytes are no clip it can play.
    static std::unique_ptr<VideoDecoder> Open(std::vector<uint8_t> bytes, int width, int height,
                                              std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The next frame into `frame` (its pixel buffer is reused when it has the right size). End once
    // the clip is through; Error, with the reason, when it is damaged or cut short.
    Result Next(VideoFrame& frame, std::string& error);
    // Back to the first frame.
    bool Rewind(std::string& error);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int SourceWidth() const;
    int SourceHeight() const;
    // The clip's length as its container states it; 0 when unknown.
    double DurationSeconds() const { return m_duration; }
    double FrameDuration() const { return m_frameDuration; }
    // Frames decoded since Open or the last Rewind.
    int64_t FramesDecoded() const { return m_decoded; }

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    bool Convert(VideoFrame& frame, std::string& error);
    Result Ended(std::string& error) const;

    std::unique_ptr<Impl> m_impl;
    int m_width = 0;
    int m_height = 0;
    double m_duration = 0;
    double m_frameDuration = 0;
    int64_t m_decoded = 0;
    double m_lastFrameEnd = 0;
};

}  // namespace engine

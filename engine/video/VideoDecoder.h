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
// whose frames are larger than kMaxSide is refused. The codecs live in a module of their own
// (kVideoModule), loaded when the first clip is opened: most visits play none, and the codec
// libraries cost a hundred loaded libraries and 25 MB.
class VideoDecoder {
public:
    enum class Result { Frame, End, Error };

    static constexpr int kMaxSide = 4096;
    static constexpr int kDefaultBoxWidth = 1920;
    static constexpr int kDefaultBoxHeight = 1080;

    // width x height is the output size; 0 x 0 keeps the clip's own, fitted inside kDefaultBox
    // (a 4096-pixel clip would otherwise hold 64 MB a frame). Null, with the reason in `error`, when
    // the bytes are no clip it can play or the codecs cannot be loaded.
    static std::unique_ptr<VideoDecoder> Open(std::vector<uint8_t> bytes, int width, int height,
                                              std::string& error);
    virtual ~VideoDecoder() = default;

    // The next frame into `frame` (its pixel buffer is reused when it has the right size). End once
    // the clip is through; Error, with the reason, when it is damaged or cut short.
    virtual Result Next(VideoFrame& frame, std::string& error) = 0;
    // Back to the first frame.
    virtual bool Rewind(std::string& error) = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int SourceWidth() const = 0;
    virtual int SourceHeight() const = 0;
    // The clip's length as its container states it; 0 when unknown.
    virtual double DurationSeconds() const = 0;
    virtual double FrameDuration() const = 0;
    // Frames decoded since Open or the last Rewind.
    virtual int64_t FramesDecoded() const = 0;
};

// The module's one entry: a decoder made as VideoDecoder::Open describes, owned by the caller, or
// null with the reason in *error.
using OpenVideoDecoderFunction = VideoDecoder* (*)(std::vector<uint8_t>* bytes, int width, int height,
                                                   std::string* error);
inline constexpr const char* kVideoModule = "libhall_video.so";
inline constexpr const char* kOpenVideoDecoderSymbol = "hall_open_video_decoder";

}  // namespace engine

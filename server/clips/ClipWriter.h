#pragma once

#include <functional>
#include <string>

#include "server/pictures/ImageCodec.h"

namespace hall::server {

// How a clip is encoded. The encoders are those Debian's FFmpeg ships without extra licences:
// "mpeg4" (MPEG-4 Visual) in "mp4", or "libvpx" (VP8) in "webm".
struct ClipFormat {
    std::string container = "mp4";
    std::string codec = "mpeg4";
    int width = 0;  // even, at most 4096
    int height = 0;
    int framesPerSecond = 25;
};

// Paints frame `index` (from 0) into `frame`, which has the clip's size.
using FramePainter = std::function<void(int index, RgbImage& frame)>;

// Encodes `frameCount` painted frames into a whole clip file in memory. False, with the reason in
// `error`, when the format cannot be encoded here.
bool EncodeClip(const ClipFormat& format, int frameCount, const FramePainter& paint, std::string& clip,
                std::string& error);

}  // namespace hall::server

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "server/pictures/ImageCodec.h"

namespace hall::server {

// A moving picture made from a photo: a slow zoom from the whole photo towards the face, drifting
// over to it, as an MPEG-4 Visual clip in MP4. The clip keeps the photo's aspect inside 1280 x 720
// (720 x 1280 for an upright photo), never larger than the photo itself.
struct MovingPictureClip {
    std::string bytes;
    int width = 0;
    int height = 0;
};

inline constexpr const char* kMovingPictureMime = "video/mp4";
inline constexpr int kMovingPictureFps = 25;
inline constexpr double kMovingPictureSeconds = 4;

// The clip's size for a photo of this size: even sides, the aspect kept, at most 720p.
std::pair<int, int> MovingPictureSize(int photoWidth, int photoHeight);

// Makes the clip of a photo: nothing, with the reason in `error`, for a photo too small to animate
// or an encoder failure. The encoders are linked only where they are needed: RenderMovingPicture
// (server/clips) in the served backend, the video module's entry in a hall that embeds one.
using MovingPictureRenderer =
    std::function<std::optional<MovingPictureClip>(const RgbImage& photo, std::string& error)>;

// The video module's entry: true with the clip, or false with the reason in *error.
using RenderMovingPictureFunction = bool (*)(const RgbImage* photo, MovingPictureClip* clip,
                                             std::string* error);
inline constexpr const char* kRenderMovingPictureSymbol = "hall_render_moving_picture";

}  // namespace hall::server

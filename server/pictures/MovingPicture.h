#pragma once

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

// Nothing, with the reason in `error`, for a photo too small to animate or an encoder failure.
std::optional<MovingPictureClip> RenderMovingPicture(const RgbImage& photo, std::string& error);

}  // namespace hall::server

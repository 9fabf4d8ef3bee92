#pragma once

#include <optional>
#include <string>

#include "server/pictures/MovingPicture.h"

namespace hall::server {

// A moving picture made on FFmpeg: see MovingPictureRenderer.
std::optional<MovingPictureClip> RenderMovingPicture(const RgbImage& photo, std::string& error);

}  // namespace hall::server

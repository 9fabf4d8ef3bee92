#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Larger pictures are refused before any pixel memory is taken (8192 x 8192 RGBA is 256 MiB).
inline constexpr int kMaxImageSide = 8192;

struct ImageDecodeResult {
    std::optional<Texture> Image;
    std::string Error;  // why there is no image
};

// Decodes a PNG or JPEG held in memory. Anything else, a damaged file or a picture wider or higher
// than kMaxImageSide is a failure with a reason, never a crash.
ImageDecodeResult DecodeImage(std::span<const uint8_t> bytes);

}  // namespace engine

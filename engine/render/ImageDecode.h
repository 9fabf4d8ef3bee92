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

// How much of a picture is decoded when it arrives. The picture is kept encoded either way (see
// Texture::Encoded): pixels that are not there yet are decoded when first drawn.
enum class ImageCheck {
    Whole,   // every pixel, so a damaged picture fails here (downloads); kept until first drawn
    Header,  // format and size only: files whose bytes were checked when they were installed
};

// Reads a PNG or JPEG held in memory. Anything else, a damaged file (as far as checked) or a
// picture wider or higher than kMaxImageSide is a failure with a reason, never a crash.
ImageDecodeResult DecodeImage(std::span<const uint8_t> bytes, ImageCheck check = ImageCheck::Whole);

// The RGBA pixels of a picture that must be width x height; null when it is damaged or of
// another size.
DecodedPixels DecodePixels(std::span<const uint8_t> bytes, int width, int height);

}  // namespace engine

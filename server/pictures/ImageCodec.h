#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hall::server {

// An RGB picture in memory, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3, 0) {}
};

struct PictureInfo {
    std::string mime;  // "image/png" or "image/jpeg"
    int width = 0;
    int height = 0;
};

// Looks at the bytes themselves (signature and header), never at a file name or a claimed type.
// Answers nothing for anything that is not a decodable PNG or JPEG within the size limits (each
// side, and the area, which is what decoding costs).
std::optional<PictureInfo> SniffPicture(std::string_view bytes, int maxSide, std::int64_t maxPixels);

// Nothing for a picture that does not decode or whose header claims more than maxPixels: the
// header is read before a byte of pixels is allocated.
std::optional<RgbImage> DecodePicture(std::string_view bytes, std::int64_t maxPixels);
// The part at (x, y), w x h pixels from the top left, of a picture, its transparent pixels laid over
// the background colour; nothing when the bytes are no picture or the part is not inside it.
std::optional<RgbImage> CutPicture(std::string_view bytes, int x, int y, int w, int h,
                                   std::array<std::uint8_t, 3> background);
std::string EncodePng(const RgbImage& image);
std::string EncodeJpeg(const RgbImage& image, int quality);

// Scales down to fit inside maxHeight x maxWidth keeping the aspect; never enlarges.
RgbImage FitInside(const RgbImage& image, int maxHeight, int maxWidth);

}  // namespace hall::server

#include "engine/render/ImageDecode.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/render/DecoderAllocation.h"
#include "engine/render/JpegTables.h"
#include "engine/render/StbImageConfig.h"

namespace engine {
namespace {

std::string Reason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown";
}

// The picture's size from its header, or why it is refused before any pixel memory is taken.
struct Header {
    int width = 0;
    int height = 0;
    std::string error;
};

Header ReadHeader(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return {0, 0, "no picture data"};
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return {0, 0, "picture data too large"};
    }
    if (!JpegHuffmanTablesFit(bytes)) {
        return {0, 0, "damaged picture: a Huffman table of more than 256 codes"};
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) ==
        0) {
        return {0, 0, std::string("not a PNG or JPEG picture: ") + Reason()};
    }
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return {0, 0,
                "picture of " + std::to_string(width) + " x " + std::to_string(height) + " exceeds " +
                    std::to_string(kMaxImageSide) + " on a side"};
    }
    return {width, height, {}};
}

// Decodes a picture whose header was read as width x height.
DecodedPixels DecodeChecked(std::span<const uint8_t> bytes, int width, int height) {
    // No block beyond twice what the picture can need (16-bit rows, a doubling buffer, the
    // compressed data gathered) and a little more: larger claims are a damaged or hostile file.
    const size_t raw =
        static_cast<size_t>(width) * static_cast<size_t>(height) * 8 + static_cast<size_t>(height);
    const DecoderAllocationCap cap(2 * std::max(raw, bytes.size()) + (size_t{1} << 20));
    int w = 0;
    int h = 0;
    int channels = 0;
    // The decoder's own buffer is kept: a copy would hold the picture twice while it is made.
    return DecodedPixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4),
        &stbi_image_free);
}

}  // namespace

DecodedPixels DecodePixels(std::span<const uint8_t> bytes, int width, int height) {
    const Header header = ReadHeader(bytes);
    if (!header.error.empty() || header.width != width || header.height != height) {
        return DecodedPixels(nullptr, &stbi_image_free);
    }
    return DecodeChecked(bytes, width, height);
}

ImageDecodeResult DecodeImage(std::span<const uint8_t> bytes, ImageCheck check) {
    const Header header = ReadHeader(bytes);
    if (!header.error.empty()) {
        return {std::nullopt, header.error};
    }
    DecodedPixels pixels(nullptr, &stbi_image_free);
    if (check == ImageCheck::Whole) {
        pixels = DecodeChecked(bytes, header.width, header.height);
        if (!pixels) {
            return {std::nullopt, std::string("damaged picture: ") + Reason()};
        }
    }
    return {Texture::Encoded(header.width, header.height, std::string(bytes.begin(), bytes.end()),
                             std::move(pixels)),
            {}};
}

}  // namespace engine

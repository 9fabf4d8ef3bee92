#include "engine/render/ImageDecode.h"

#include <climits>
#include <memory>

#include "engine/render/StbImageConfig.h"

namespace engine {
namespace {

std::string Reason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown";
}

}  // namespace

ImageDecodeResult DecodeImage(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return {std::nullopt, "no picture data"};
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return {std::nullopt, "picture data too large"};
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return {std::nullopt, std::string("not a PNG or JPEG picture: ") + Reason()};
    }
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return {std::nullopt, "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                  " exceeds " + std::to_string(kMaxImageSide) + " on a side"};
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        return {std::nullopt, std::string("damaged picture: ") + Reason()};
    }
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return {Texture(width, height, std::vector<uint8_t>(pixels.get(), pixels.get() + size)), {}};
}

}  // namespace engine

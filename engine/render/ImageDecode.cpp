#include "engine/render/ImageDecode.h"

#include <climits>
#include <cstring>

// The one translation unit that holds the stb_image implementation.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {

std::optional<Bitmap> DecodeImage(std::string_view bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        if (error) {
            *error = "no image data";
        }
        return std::nullopt;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) {
            *error = std::string("image decode failed: ") + stbi_failure_reason();
        }
        return std::nullopt;
    }
    Bitmap image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine

#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace hall {

// Sizes of a tablet's pictures on screen and the reduced copies asked of the image service.
struct PictureFit {
    // The large view and the moving-picture render target fit inside this box.
    static constexpr float kBigWidth = 1536;
    static constexpr float kBigHeight = 864;
    static constexpr int kThumbShortSide = 200;

    // imageUrl with the resize suffix that makes the shorter side 200 pixels (the longer one cut to
    // whole pixels). A record without a size (width or height 0 or below) has no reduced copy to
    // ask for: nothing, and the picture is fetched as it is.
    static std::optional<std::string> ThumbnailUrl(const std::string& imageUrl, int width, int height);
    // imageUrl reduced as above, or imageUrl itself for a record without a size.
    static std::string ThumbnailOrWhole(const std::string& imageUrl, int width, int height);
    // The size that covers box keeping the picture's aspect (one side equals the box's, the other
    // overflows). A picture without a size keeps the box.
    static glm::vec2 Cover(const glm::vec2& box, const glm::vec2& picture);
    // The largest size inside box keeping the picture's aspect. A picture without a size fills the box.
    static glm::vec2 FitInside(const glm::vec2& box, const glm::vec2& picture);
    // FitInside the large view's box, in whole pixels (cut, never rounded up).
    static glm::ivec2 RenderTargetSize(int width, int height);
};

}  // namespace hall

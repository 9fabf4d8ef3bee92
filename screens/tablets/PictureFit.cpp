/*
 * Works out picture sizes by scaling both sides with one factor; the functions differ in which
 * side sets that factor and in what they give for a picture without a size.
 */
#include "screens/tablets/PictureFit.h"

#include <algorithm>
#include <cstdint>

#include <glm/vec2.hpp>

#include "backend/HallApi.h"

namespace hall {

std::optional<std::string> PictureFit::ThumbnailUrl(const std::string& imageUrl, int width, int height) {
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // Integer arithmetic: the shorter side comes out at exactly 200, where a float scale could
    // leave 199.
    const int64_t shorter = std::min(width, height);
    // 64-bit products cannot overflow for int sides. A 1000 x 600 picture gives h = 200 and w =
    // 200000 / 600 = 333; a 100 x 50 one is asked for enlarged, at 400 x 200.
    const int64_t h = int64_t{height} * kThumbShortSide / shorter;
    const int64_t w = int64_t{width} * kThumbShortSide / shorter;
    return api::ResizedPictureUrl(imageUrl, static_cast<int32_t>(h), static_cast<int32_t>(w));
}

std::string PictureFit::ThumbnailOrWhole(const std::string& imageUrl, int width, int height) {
    return ThumbnailUrl(imageUrl, width, height).value_or(imageUrl);
}

glm::vec2 PictureFit::Cover(const glm::vec2& box, const glm::vec2& picture) {
    if (picture.x <= 0 || picture.y <= 0) {
        return box;
    }
    const float c = box.y / picture.y;
    const float d = box.x / picture.x;
    // The larger factor wins. Box 100 x 100 and picture 200 x 100 give c = 1 and d = 0.5, so the
    // result is 200 x 100.
    if (c > d) {
        return {c * picture.x, box.y};
    }
    return {box.x, d * picture.y};
}

glm::vec2 PictureFit::FitInside(const glm::vec2& box, const glm::vec2& picture) {
    if (picture.x <= 0 || picture.y <= 0) {
        return box;
    }
    // The smaller factor wins here: the same box and picture give 0.5 and so 100 x 50.
    const float scale = std::min(box.y / picture.y, box.x / picture.x);
    return picture * scale;
}

glm::ivec2 PictureFit::RenderTargetSize(int width, int height) {
    constexpr int64_t boxW = static_cast<int64_t>(kBigWidth);
    constexpr int64_t boxH = static_cast<int64_t>(kBigHeight);
    if (width <= 0 || height <= 0) {
        return {static_cast<int>(boxW), static_cast<int>(boxH)};
    }
    // In integers, so that a 16:9 picture gets exactly 1536 x 864.
    if (boxH * width <= boxW * height) {
        // The picture is no wider in shape than the box, so the height is the limit: 1000 x 1000
        // gives 864 x 864.
        return {static_cast<int>(boxH * width / height), static_cast<int>(boxH)};
    }
    // A wider shape is limited by the width: 2000 x 1000 gives 1536 x 768.
    return {static_cast<int>(boxW), static_cast<int>(boxW * height / width)};
}

}  // namespace hall

#include "server/pictures/FaceCheck.h"

#include <algorithm>

namespace hall::server {

namespace {

constexpr int kMinSide = 64;
constexpr double kMinSkinShare = 0.04;

bool IsSkin(int r, int g, int b) {
    int high = std::max({r, g, b});
    int low = std::min({r, g, b});
    return r > 95 && g > 40 && b > 20 && high - low > 15 && r - g > 15 && r > b;
}

}  // namespace

bool LooksLikePortrait(const RgbImage& image) {
    if (image.width < kMinSide || image.height < kMinSide) {
        return false;
    }
    std::size_t skin = 0;
    std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &image.pixels[i * 3];
        if (IsSkin(p[0], p[1], p[2])) {
            ++skin;
        }
    }
    return static_cast<double>(skin) / static_cast<double>(pixels) >= kMinSkinShare;
}

}  // namespace hall::server

/*
 * Judges photos by colour alone: one pass over the pixels counts those that meet a fixed RGB rule
 * and sums their positions. LooksLikePortrait takes the count as a share of the whole picture, and
 * FindSkinCentre divides the sums by it.
 */
#include "server/pictures/FaceCheck.h"

#include <algorithm>

namespace hall::server {

namespace {

constexpr int kMinSide = 64;
constexpr double kMinSkinShare = 0.04;

// Red must lead green by more than 15: (200, 150, 120) passes, (200, 190, 120) fails.
bool IsSkin(int r, int g, int b) {
    int high = std::max({r, g, b});
    int low = std::min({r, g, b});
    return r > 95 && g > 40 && b > 20 && high - low > 15 && r - g > 15 && r > b;
}

struct SkinScan {
    std::size_t count = 0;
    double sumX = 0;
    double sumY = 0;
};

SkinScan ScanSkin(const RgbImage& image) {
    SkinScan scan;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = &image.pixels[static_cast<std::size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
            if (IsSkin(p[0], p[1], p[2])) {
                ++scan.count;
                scan.sumX += x;
                scan.sumY += y;
            }
        }
    }
    return scan;
}

}  // namespace

bool LooksLikePortrait(const RgbImage& image) {
    // Returning here also keeps a picture without pixels away from the division below.
    if (image.width < kMinSide || image.height < kMinSide) {
        return false;
    }
    std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    return static_cast<double>(ScanSkin(image).count) / static_cast<double>(pixels) >= kMinSkinShare;
}

std::optional<SkinCentre> FindSkinCentre(const RgbImage& image) {
    const SkinScan scan = ScanSkin(image);
    if (scan.count == 0) {
        return std::nullopt;
    }
    const auto n = static_cast<double>(scan.count);
    return SkinCentre{scan.sumX / n, scan.sumY / n};
}

}  // namespace hall::server

/*
 * Shrinks a photo's size into a 1280 x 720 box, turned for upright photos, without ever enlarging
 * it.
 */
#include "server/pictures/MovingPicture.h"

#include <algorithm>
#include <cmath>

namespace hall::server {
namespace {

constexpr int kLongSide = 1280;
constexpr int kShortSide = 720;

// Rounds down so the side stays inside the box: 801 becomes 800, and anything below 4 becomes 2.
int EvenDown(double v) {
    return std::max(2, static_cast<int>(std::floor(v / 2)) * 2);
}

}  // namespace

std::pair<int, int> MovingPictureSize(int photoWidth, int photoHeight) {
    const bool upright = photoHeight > photoWidth;
    const double boxW = upright ? kShortSide : kLongSide;
    const double boxH = upright ? kLongSide : kShortSide;
    const double scale = std::min({1.0, boxW / photoWidth, boxH / photoHeight});
    return {EvenDown(photoWidth * scale), EvenDown(photoHeight * scale)};
}

}  // namespace hall::server
